#pragma once
// The table a benchmark prints before its final score: one line per scene that ran (recorded frames), with
// the page's average and the smoothness figures of its measured frames ("-" where none were measured).
//   scene        avg fps   1% low  0.1% low  stutters
//   INTRO            143    101.2      88.0         2
#include <span>
#include <string>

#include "bench/run_figures.h"

std::string RunTable(std::span<const SceneRunFigures> scenes);

// Two of the table's cells, for the line each scene gets on standard error as it ends.
std::string AverageFpsCell(const SceneRunFigures& scene);  // "143", or "Abort" as on the results page
std::string Low1PercentCell(const SceneRunFigures& scene);  // "101.2", or "-"
