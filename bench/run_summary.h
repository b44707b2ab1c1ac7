#pragma once
// summary.json of a run folder: the run's settings, the system description, each selected scene's results
// page figures and smoothness figures (bench/frame_time_figures.h gives the definitions, and the file
// repeats them under "definitions"), the category and final scores.
#include <span>
#include <string>

#include "bench/run_figures.h"

struct RunSummary {
  std::string date, time;  // as results.txt writes them
  std::string folder;      // the run folder, relative to the install folder
  int finalScore = 0;
  size_t framesRecorded = 0, framesNotRecorded = 0;
  std::span<const SceneRunFigures> scenes;
};

// Reads Settings, the clock's settings, the system description, the category scores of Scores and what
// the run's GPU queries found (bench/run_queries.h).
std::string RunSummaryJson(const RunSummary& run);
