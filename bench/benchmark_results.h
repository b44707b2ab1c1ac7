#pragma once
// The end of a benchmark run: scores, then the results page, the sheet and the text report.
#include <ctime>
#include <string>

// Called once at exit in benchmark mode, while the run's GL context is still current (the system
// description names the renderer). After the three results files it writes the run folder of frame times
// (bench/run_log.h) and prints its table, then the final score as the last line of standard output,
// "Final score: <n> ZEDAZEVIRADU", and returns the text report's result.
int WriteBenchmarkResults();
// The same for a given local time.
int WriteBenchmarkResults(const std::tm& localTime);

// "7/17/2003": month, day and year without leading zeros.
std::string RunDateText(const std::tm& localTime);
// "09:05:00": hours, minutes and seconds with two digits each.
std::string RunTimeText(const std::tm& localTime);
