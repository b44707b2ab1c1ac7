/*
 * Keeps the results page as HTML that its first marker splits in two. Each new run's block goes
 * right after the marker, so the newest run comes first, together with a signature computed from
 * the block's visible characters. ReadPageAroundMarker, SignedPage and RewritePage form the shared
 * path of AppendHtmlResults and SignResultsPage. A missing page is first replaced by EmptyPage,
 * whose marker sits just before the closing body tag.
 */
#include "bench/results_page.h"

#include "bench/results_files.h"
#include "bench/scores.h"
#include "core/file_replace.h"
#include "platform/message_box.h"
#include "render/overlay.h"

#include <unistd.h>

namespace {

// The number of characters skipped after the marker's position when the page is cut. RunBlock
// opens with the 10-character "<!--end-->", which AppendHtmlResults drops the same way.
constexpr size_t MarkerLength = 10;

void ShowPageError(const char* text) { ShowMessage(text, ResultsCaption, MessageIcon::Error); }

// Reads the page and cuts it around its first marker, or shows why not and returns false. A missing page
// is written empty first.
bool ReadPageAroundMarker(std::string* before, std::string* after) {
  // A missing page is written without the confirmation message and then checked again.
  if (access(ResultsPagePath, F_OK) != 0) {
    WriteEmptyResultsPage(false);
    if (access(ResultsPagePath, F_OK) != 0) return false;  // the empty page could not be written either, and said so
  }
  std::string content;
  if (!ReadResultsFile(ResultsPagePath, &content)) {
    ShowPageError("Can't close HTM common structure.");
    return false;
  }
  // Only the first marker matters, since it stands before the newest block.
  size_t marker = content.find(ResultsPageMarker);
  if (marker == std::string::npos) {
    // Never repaired here: the "c" command resets the page.
    ShowPageError("Can't find special identifiers in HTM file.");
    return false;
  }
  *before = content.substr(0, marker);
  *after = content.substr(marker + MarkerLength);
  return true;
}

bool RewritePage(const std::string& content) {
  if (!ReplaceFileOrNote(ResultsPagePath, content)) {
    ShowPageError("Can't overwrite HTM file for debug report.");
    return false;
  }
  return true;
}

// The page cut at its marker, put together again with the newest block's signature right after the marker.
std::string SignedPage(const std::string& before, const std::string& after) {
  // The signed span runs from the marker to the first ResultsBlockEnd after it, which is the
  // newest block without its end text. If no end text is found, find returns npos and the span
  // runs to the end of the page.
  std::string fromMarker = ResultsPageMarker + after;
  std::string block = fromMarker.substr(0, fromMarker.find(ResultsBlockEnd));
  // The signature rides in the bgcolor of an empty table between the marker and the block, so it
  // adds no visible cell.
  return before + ResultsPageMarker + "<table bgcolor=#" + BlockSignature(block) + "></table>" + after;
}

std::string EmptyPage() {
  std::string page =
      "<html><head><title>Talvora - The OpenGL Demo</title><meta http-equiv=Content-Type content=text/html; "
      "charset=iso-8859-1>";
  page += ResultsStyleBlock;
  page += "</head>";
  page +=
      "<body bgcolor=#000000 background='img/back.jpg'><div align=left>"
      "<table width=870 border=0 cellspacing=0 cellpadding=0><tr>"
      "<td width=414><div align=left><img src='img/logo.gif' width=414 height=153></div></td>"
      "<td width=456 valign=bottom><div align=right><font color=#FFFFFF><span class=h2><b>TalvoraMark Results "
      "Page</b></span><span class=h3><br>Refresh this page to view latest results<br><br></span></font>";
  page +=
      "<table width=300 cellspacing=2 cellpadding=2>"
      "<tr bgcolor=#444444><td><div align=right><font color=white><span class=h0><b>Legend</b></span></font>"
      "</div></td></tr>";
  // The legend colours are written out here rather than taken from ColoursOf.
  const char* legend[][2] = {
      {"#ffFF88", "FILL RATE"}, {"#88FF88", "POLYGON COUNT"}, {"#aaaaFF", "VRAM"}, {"#FF9999", "CPU/FPU"}};
  for (auto& row : legend)
    page += std::string("<tr bgcolor=") + row[0] + "><td><div align=right><span class=h1>" + row[1] +
            " Tests</span></div></td></tr>";
  page += "</table></div></td></tr><tr><td colspan=2>&nbsp;</td></tr></table></div>";

  page += "<table width=870 border=0 cellspacing=0 cellpadding=0><tr>";
  for (int n = 1; n <= SceneCount; ++n)
    page +=
        "<td><div align=center><font color=#FFFFFF><span class=h1>Scene " + ToDecimal(n) + "</span></font></div></td>";
  page += "</tr><tr>";
  // Each scene's thumbnail links to the site's shots page with the scene number as the query.
  for (int n = 1; n <= SceneCount; ++n)
    page += std::string("<td><div align=center><a href='") + Site.address + "/shots.htm?" + ToDecimal(n) +
            "'><img src='img/sc" + ToDecimal(n) + "th.jpg' width=70 height=70 border=0></a></div></td>";
  page += "</tr><tr>";

  page +=
      "</tr><tr><td colspan=12><hr size=1 color=white width=868></tr><tr><td colspan=6><div align=left><font "
      "color=#FFFFFF><span class=h2><a href='results.htm'>Click here to refresh this page</a></span></font>"
      "</div></td><td colspan=6>";
  page += std::string("<div align=right><font color=#FFFFFF><span class=h2><a href='") + Site.address + "'>" +
          Site.name + "</a></span></font></div></td></tr></table>";
  // The marker just before the end of the body is where the first run's block will go.
  page += "<!--end--></body></html>";
  return page;
}

// One run's block, from the marker to the closing rule.
std::string RunBlock(const std::string& dateText, const std::string& timeText, int score) {
  std::string block =
      "<!--end--><table class=h0 width=870 border=0 cellspacing=2 cellpadding=2><tr>"
      "<td valign=top colspan=14><span class=h1><font color=white>";
  // Probes the machine afresh and escapes the result, since driver strings may contain markup; the
  // probe also refreshes the description that the sheet reuses.
  block += HtmlEscape(ProbeSystemForResults());
  block += "<br><b>" + HtmlEscape(BenchmarkNameText()) + "</b></font></span></td></tr><tr>";
  block += "<td bgcolor=#333333 valign=top colspan=2><b><span class=h0><font color=#FFFFFF>" + FinalScoreText(score) +
           "</font></span></b><font color=#FFFFFF><span class=h1> - ZEDAZEVIRADU</span>"
           "</font></td>";
  // Scene columns take their category's colours; the MIN, AVG and MAX rows use the light, medium
  // and strong shades in turn.
  for (int k = 0; k < SceneCount; ++k)
    block += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).pageLight +
             " width=60><center><span class=h1>Scene " + ToDecimal(k + 1) + "</span></center></td>";

  // The left cell spans the three rate rows and holds the resolution, colour depth, date and time.
  block += "</tr><tr><td bgcolor=#222222 valign=top rowspan=3 width=120><span class=h1><font color=#FFFFFF>" +
           ToDecimal(int(Settings.width)) + "x" + ToDecimal(int(Settings.height)) + "<br>" +
           ToDecimal(int(Settings.bitsPerPixel)) + "bpp<br>" + dateText + "<br>" + timeText +
           "</span></font></td><td bgcolor=#888888 width=30><div align=center><span class=h1><font color=white>"
           "MIN</font></span></div></td>";
  for (int k = 0; k < SceneCount; ++k)
    block += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).pageLight + " width=60><center><span class=h1>" +
             LowestRateText(k) + "</span></center></td>";

  block +=
      "</tr><tr><td bgcolor=#666666 width=30><div align=center><span class=h1><font color=white>AVG</font>"
      "</span></div></td>";
  for (int k = 0; k < SceneCount; ++k)
    block += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).pageMedium +
             " width=60><div align='center'><span class=h3>" + AverageRateText(k) + "</span></div></td>";

  block +=
      "</tr><tr><td bgcolor=#444444 width=30><div align=center><span class=h1><font color=white>MAX</font>"
      "</span></div></td>";
  for (int k = 0; k < SceneCount; ++k)
    block += std::string("<td bgcolor=") + ColoursOf(SceneCategory(k)).pageStrong +
             " width=60><center><span class=h1>" + HighestRateText(k) + "</span></center></td>";

  block += "</tr></table>";
  block +=
      "<table width=870 border=0 cellspacing=2 cellpadding=2><tr><td bgcolor=#333333 colspan=2><font "
      "color=#FFFFFF><span class=h1>SUMMARIES</span></font></td><td width=174 bgcolor=#ffFF88>";
  block += "<center><span class=h1>" + CategoryScoreText(FillRate) + "</span><center></td>";
  block += "<td width=174 bgcolor=#88FF88><center><span class=h1>" + CategoryScoreText(PolygonCount) +
           "</span><center></td>";
  block += "<td width=174 bgcolor=#aaaaFF><center><span class=h1>" + CategoryScoreText(Vram) + "</span><center></td>";
  block += "<td width=174 bgcolor=#FF9999><center><span class=h1>" + CategoryScoreText(CpuFpu) + "</span><center></td>";
  block += "</tr></table>";
  // The end text lets SignedPage find where this block stops.
  block += ResultsBlockEnd;
  return block;
}

// A character counts when it is a digit or has a code from 'A' to 'z', outside any tag.
bool Counts(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 65 && c <= 122); }

// Calls visit(p, ch) for every counted character of the block, p counting from 0 at its start.
template <typename Visit>
void ForEachCounted(const std::string& block, Visit visit) {
  // A '<' opens a tag and a '>' closes it. Characters between them are never counted, and neither
  // are the brackets, since neither falls in the counted range.
  bool inTag = false;
  for (size_t p = 0; p < block.size(); ++p) {
    unsigned char c = static_cast<unsigned char>(block[p]);
    if (!inTag && Counts(c)) {
      // Positions count every character of the block, tags included, so changing the markup moves
      // the counted characters' positions and therefore changes the signature.
      visit(uint32_t(p), uint32_t(c));
    } else if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    }
  }
}

}  // namespace

std::string HexByte(uint8_t v) {
  static const char digits[] = "0123456789abcdef";
  // Two lowercase hex digits, high nibble first: 0xf5 gives "f5".
  return {digits[v >> 4], digits[v & 15]};
}

// 32-bit arithmetic that wraps; each pass keeps only the low byte of its sum.
std::string BlockSignature(const std::string& block) {
  // Worked example on "<b>A1", with 'A' (65) at position 3 and '1' (49) at position 4. Pass one: 1
  // + 3×65 + 49 = 245. Pass two: 245 − 65 − 4/49 = 180. Pass three: 180 − 3/65 + 4×49 = 376, whose
  // low byte is 120. The result is "f5b478". Divisors are counted characters, at least 48, so
  // never zero.
  uint32_t sum = 1;
  ForEachCounted(block, [&](uint32_t p, uint32_t ch) { sum += p % 2 == 0 ? ch : p * ch; });
  uint8_t s1 = uint8_t(sum);
  sum = s1;
  ForEachCounted(block, [&](uint32_t p, uint32_t ch) { sum -= p % 2 == 0 ? p / ch : ch; });
  uint8_t s2 = uint8_t(sum);
  sum = s2;
  ForEachCounted(block, [&](uint32_t p, uint32_t ch) { sum += p % 2 == 0 ? p * ch : 0u - p / ch; });
  uint8_t s3 = uint8_t(sum);
  return HexByte(s1) + HexByte(s2) + HexByte(s3);
}

void WriteEmptyResultsPage(bool confirm) {
  // Overwrites any existing page, dropping its earlier runs.
  if (!ReplaceFileOrNote(ResultsPagePath, EmptyPage())) {
    ShowMessage("Can't open HTML file for writing.", "Error", MessageIcon::Error);
    return;
  }
  // Only a confirming call shows the success message; ReadPageAroundMarker writes the page with
  // confirm false.
  if (confirm) ShowMessage("Results page cleared\nsuccessfully.", "Success", MessageIcon::Information);
}

// Returns 1 when the block was written and 0 when the page could not be read, cut or rewritten;
// each failure has already shown its own message.
int AppendHtmlResults(const std::string& dateText, const std::string& timeText, int score) {
  std::string before, after;
  if (!ReadPageAroundMarker(&before, &after)) return 0;
  // The substr drops the block's leading marker, because SignedPage writes the marker itself; the
  // page's old content after the marker follows the new block.
  std::string block = RunBlock(dateText, timeText, score);
  // The block and its signature go in together: no page on disk holds an unsigned block.
  return RewritePage(SignedPage(before, block.substr(MarkerLength) + after)) ? 1 : 0;
}

// Re-signs the block after the first marker without adding a new one; a page that cannot be read
// or cut is left as it was.
void SignResultsPage() {
  std::string before, after;
  if (ReadPageAroundMarker(&before, &after)) RewritePage(SignedPage(before, after));
}
