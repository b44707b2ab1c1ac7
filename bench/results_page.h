#pragma once
// "results.htm": the results page, newest run on top, each run's block signed with a checksum colour.
#include <cstdint>
#include <string>

// The project's home page: the page's thumbnails link to its shots and its foot names it.
struct ProductSite {
  const char* address;  // without a trailing slash: paths are appended as "/shots.htm?n"
  const char* name;
};
inline constexpr ProductSite Site{"https://talvora.example", "Talvora"};

inline constexpr const char* ResultsPagePath = "results.htm";
// New blocks go right after it; the page always holds exactly one.
inline constexpr const char* ResultsPageMarker = "<!--end-->";
// Ends each run's block and so the text its signature covers.
inline constexpr const char* ResultsBlockEnd = "<hr size=1 color=white width=870 align=left>";

// Writes the page with its head and no results (the "c" command, and a first run); with confirm, says so.
void WriteEmptyResultsPage(bool confirm);

// Inserts this run's block on top and signs it. Returns 1, or 0 after showing what went wrong.
int AppendHtmlResults(const std::string& dateText, const std::string& timeText, int score);

// Puts the signature of the newest block right after the marker.
void SignResultsPage();

// The signature colour (six lower-case hex digits) of a block that starts at the marker.
std::string BlockSignature(const std::string& block);

// Two lower-case hexadecimal digits, high nibble first.
std::string HexByte(uint8_t v);
