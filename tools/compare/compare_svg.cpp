/*
 * Draws the comparison as an SVG. Scene names sit in a left column, then two panels side by side:
 * average FPS, with the score as its last row, and 1% low FPS, scenes only. Each panel gets its
 * own symmetric percent scale from ScaleOf, with faint lines at its ends, halves and zero. Each
 * row has a pale bar from 0 to the change coloured by its verdict, a dark interval line, and the
 * figures in words beneath. Rows follow c.scenes, RowHeight apart from Top.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/compare/compare_report.h"

namespace {

// Pixel layout: the picture is 120 + 2 · 380 + 2 · 80 = 1040 wide.
constexpr int NameWidth = 120, PanelWidth = 380, PanelGap = 80, RowHeight = 44, Top = 70;

// The interval is drawn dark over the pale bar of the change, so both read in any colour.
constexpr const char* Whisker = "#222";

const char* VerdictColour(Verdict v) {
  return v == Verdict::Faster ? "#2e7d32" : v == Verdict::Slower ? "#c62828" : "#8a8a8a";
}

// The half-width of a panel's scale in percent: the widest interval end, rounded up to 1, 2 or 5 times a power
// of 10, at most 100 (with few runs an interval may reach +1000%: it runs off the edge, without its cap).
double ScaleOf(const Comparison& c, bool low1) {
  // Starting at 1 keeps the scale at least ±1% and keeps log10 away from 0.
  double widest = 1;
  auto widen = [&](const Change& ch) { widest = std::max({widest, std::abs(100 * ch.low), std::abs(100 * ch.high)}); };
  for (const SceneComparison& s : c.scenes) widen(low1 ? s.low1PercentFps : s.averageFps);
  if (c.score && !low1) widen(*c.score);
  // For example, a widest end of 37% gives a power of 10, and 37 ≤ 5 · 10 gives a scale of 50. A
  // widest end of 230% gives a power of 100, and 5 · 100 is cut to 100.
  const double power = std::pow(10.0, std::floor(std::log10(widest)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (widest <= step * power) return std::min(100.0, step * power);
  return 100;
}

// `style` is spliced in as raw attributes (empty for none), and `text` goes in as given.
std::string Text(double x, double y, const char* anchor, const char* style, const std::string& text) {
  char element[400];
  std::snprintf(element, sizeof element, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" %s>%s</text>\n", x, y,
                anchor, style, text.c_str());
  return element;
}

std::string Panel(const Comparison& c, int left, bool low1, const char* title) {
  const double scale = ScaleOf(c, low1);
  // Zero sits at the panel's centre, and half the panel's width spans the scale: at a scale of 50,
  // a percent is 3.8 pixels.
  const double zero = left + PanelWidth / 2.0, perPercent = PanelWidth / 2.0 / scale;
  // Maps a fraction to a pixel: at a scale of 50, 0.1 lands 38 pixels right of zero. Anything
  // beyond the scale stops at the panel's edge.
  auto x = [&](double fraction) { return std::clamp(zero + 100 * fraction * perPercent, zero - PanelWidth / 2.0, zero + PanelWidth / 2.0); };
  // Only interval ends within the scale get a cap. A clamped end stays capless, so a line that
  // reaches the edge reads as running on.
  auto inside = [&](double fraction) { return std::abs(100 * fraction) <= scale; };
  // The score row belongs only to the average panel, so the 1% low panel's lines stop a row
  // higher.
  const int rows = int(c.scenes.size()) + (c.score && !low1 ? 1 : 0);
  const double bottom = Top + rows * RowHeight;
  char buffer[600];
  std::string svg = Text(zero, 30, "middle", "font-weight=\"bold\"", title);
  // The scale: zero and both ends, with faint lines down the panel.
  for (double p : {-scale, -scale / 2, 0.0, scale / 2, scale}) {
    std::snprintf(buffer, sizeof buffer,
                  "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"1\"/>\n",
                  x(p / 100), Top - 8, x(p / 100), bottom, p == 0 ? "#333" : "#ddd");
    svg += buffer;
    // Labels such as "+25%" or "-2.5%"; zero is written plainly as "0".
    std::snprintf(buffer, sizeof buffer, "%+g%%", p);
    svg += Text(x(p / 100), Top - 14, "middle", "font-size=\"11\" fill=\"#555\"", p == 0 ? "0" : buffer);
  }
  auto row = [&](int index, const Change& ch) {
    const double y = Top + index * RowHeight;
    const char* colour = VerdictColour(ch.verdict);
    // Ordering the ends keeps the width positive for a negative change. The 1-pixel minimum still
    // shows a change of 0.
    const double from = std::min(x(0), x(ch.change)), to = std::max(x(0), x(ch.change));
    std::snprintf(buffer, sizeof buffer,
                  "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"14\" fill=\"%s\" fill-opacity=\"0.45\"/>\n"
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2\"/>\n",
                  from, y + 6, std::max(1.0, to - from), colour,   // the change
                  x(ch.low), y + 13, x(ch.high), y + 13, Whisker);  // the interval
    svg += buffer;
    for (double end : {ch.low, ch.high})
      if (inside(end)) {
        std::snprintf(buffer, sizeof buffer,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2\"/>\n",
                      x(end), y + 7, x(end), y + 19, Whisker);
        svg += buffer;
      }
    // The numbers under the bar, in the same form as the text table's columns.
    std::snprintf(buffer, sizeof buffer, "%+.1f%% [%+.1f%%, %+.1f%%] %s", 100 * ch.change, 100 * ch.low,
                  100 * ch.high, VerdictText(ch.verdict));
    svg += Text(zero, y + 34, "middle", "font-size=\"11\" fill=\"#333\"", buffer);
  };
  for (size_t i = 0; i < c.scenes.size(); ++i)
    row(int(i), low1 ? c.scenes[i].low1PercentFps : c.scenes[i].averageFps);
  if (c.score && !low1) row(int(c.scenes.size()), *c.score);
  return svg;
}

}  // namespace

std::string ComparisonSvg(const Comparison& c) {
  // Counts the score row if there is one, since the name column and the average panel both draw
  // it.
  const int rows = int(c.scenes.size()) + (c.score ? 1 : 0);
  const int width = NameWidth + 2 * PanelWidth + 2 * PanelGap, height = Top + rows * RowHeight + 30;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                "font-family=\"sans-serif\" font-size=\"13\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                width, height, width, height);
  std::string svg = buffer;
  for (size_t i = 0; i < c.scenes.size(); ++i)
    svg += Text(NameWidth - 10, Top + double(i) * RowHeight + 18, "end", "", c.scenes[i].name);
  if (c.score) svg += Text(NameWidth - 10, Top + double(c.scenes.size()) * RowHeight + 18, "end", "font-weight=\"bold\"", "score");
  // The first scene's level stands for the table, since CompareTogether draws every figure of a
  // table at one level. With no scenes, the title has no level.
  const std::string averageLevel = c.scenes.empty() ? "" : LevelPercentText(c.scenes[0].averageFps.level);
  const std::string lowLevel = c.scenes.empty() ? "" : LevelPercentText(c.scenes[0].low1PercentFps.level);
  // The first panel starts half a gap in from the name column, at 160; the second starts at 120 +
  // 380 + 120 = 620.
  svg += Panel(c, NameWidth + PanelGap / 2, false, ("average FPS, B against A: " + averageLevel + " intervals").c_str());
  svg += Panel(c, NameWidth + PanelWidth + 3 * PanelGap / 2, true, ("1% low FPS: " + lowLevel + " intervals").c_str());
  std::snprintf(buffer, sizeof buffer, "A: %zu run%s, B: %zu run%s.  green: faster, red: slower, grey: no difference detected",
                c.runsA, c.runsA > 1 ? "s" : "", c.runsB, c.runsB > 1 ? "s" : "");
  std::string footer = buffer;
  if (c.score) footer += ".  score: " + LevelPercentText(c.score->level) + " interval";
  // The footer sits 10 pixels above the bottom, in the 30 pixels that height leaves below the last
  // row.
  svg += Text(12, height - 10, "start", "font-size=\"11\" fill=\"#555\"", footer);
  return svg + "</svg>\n";
}
