#pragma once
// "results.txt": three lines per benchmark run (system, display mode, date and time), appended forever.
#include <string>

inline constexpr const char* TextReportPath = "results.txt";

// Appends this run's lines. Returns 1, or 0 after showing that the file could not be written.
int WriteTextReport(const std::string& dateText, const std::string& timeText);
