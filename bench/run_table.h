#pragma once
// The table a benchmark prints before its final score: one line per scene that ran (recorded frames), with
// the page's average, the smoothness figures of its measured frames ("-" where none were measured), the
// share of their time the graphics card was busy and the throughput of the scene's score category: million
// triangles a second for polygon-count and CPU/FPU scenes, million pixels for fill-rate and video-memory
// scenes ("n/a" where the driver gave no answers).
//   scene        avg fps   1% low  0.1% low  stutters  GPU busy    throughput
//   INTRO            143    101.2      88.0         2       41%   12.30 Mpix/s
#include <span>
#include <string>

#include "bench/run_figures.h"

std::string RunTable(std::span<const SceneRunFigures> scenes);

// Two of the table's cells, for the line each scene gets on standard error as it ends.
std::string AverageFpsCell(const SceneRunFigures& scene);  // "143", or "Abort" as on the results page
std::string Low1PercentCell(const SceneRunFigures& scene);  // "101.2", or "-"
