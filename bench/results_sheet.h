#pragma once
// "results.xls": HTML tables a spreadsheet program opens, one block per run, oldest first.
#include <string>

inline constexpr const char* ResultsSheetPath = "results.xls";

// Writes the sheet's head (the style block) and nothing else.
void WriteEmptyResultsSheet();

// Appends this run's block. Returns 1, or 0 after showing what went wrong.
int AppendXlsResults(const std::string& dateText, const std::string& timeText, int score);
