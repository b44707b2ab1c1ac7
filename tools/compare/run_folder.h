#pragma once
// One benchmark run folder (runs/<date>_<time>/) as talvora-compare reads it: the settings and scene figures
// of summary.json and each scene's measured frame times from frames.csv. Columns and fields are found by
// name; others, and columns added after these, are passed over.
#include <string>
#include <vector>

struct RunScene {
  int number = 0;  // 1..12
  std::string name;
  double lowestFps = 0, averageFps = 0, highestFps = 0;  // the results page's figures, from summary.json
  std::vector<float> measuredMs;                          // frames.csv rows counted into its measurement, in order
};

struct RunFolder {
  std::string path;
  int width = 0, height = 0, bitsPerPixel = 0;
  std::vector<int> selectedScenes;  // the run's -s list, ascending
  std::vector<RunScene> scenes;     // one per selected scene, in the order of selectedScenes
  int finalScore = 0;               // 0 when a category had no scene that ran to its end
};

// False with *problem saying what is missing or malformed (the folder's path included).
bool ReadRunFolder(const std::string& path, RunFolder& run, std::string* problem);

// The measured frame times of each scene number from frames.csv text; false with *problem on a missing
// column or a malformed row.
bool ReadMeasuredFrames(const std::string& csv, std::vector<std::vector<float>>& byScene, std::string* problem);

// Why two runs cannot be compared (another display mode, other scenes), or "" when they can.
std::string Incompatibility(const RunFolder& a, const RunFolder& b);
