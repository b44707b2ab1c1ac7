#pragma once
// Two sides of run folders compared scene by scene and by final score.
#include <optional>
#include <string>
#include <vector>

#include "tools/compare/change_interval.h"
#include "tools/compare/run_folder.h"

struct SceneComparison {
  int number = 0;
  std::string name;
  Change averageFps, low1PercentFps;
};

struct Comparison {
  size_t runsA = 0, runsB = 0;
  std::vector<SceneComparison> scenes;  // in scene order
  std::optional<Change> score;          // none unless every run has a score
  std::vector<std::string> notes;       // what the reader must know to read the figures
};

// Both sides hold at least one run, all of the same display mode and scenes (see Incompatibility).
// Replicates are seeded by side, run and scene, so the same folders give the same figures every time.
Comparison CompareRuns(const std::vector<RunFolder>& a, const std::vector<RunFolder>& b);
