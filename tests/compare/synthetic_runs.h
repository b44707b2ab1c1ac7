#pragma once
// Synthetic frame logs for the comparison's tests: series of frame times with a chosen correlation, and
// run folders written the way a benchmark run writes them.
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace synthetic {

namespace fs = std::filesystem;

// n frame times around meanMs: an AR(1) series with lag-one correlation `phi` and standard deviation sd
// (the same spread for every phi), floored at 1 ms.
inline std::vector<float> FrameTimes(size_t n, double meanMs, double sd, double phi, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> noise(0.0, sd * std::sqrt(1 - phi * phi));
  std::vector<float> ms;
  double deviation = std::normal_distribution<double>(0.0, sd)(random);
  for (size_t i = 0; i < n; ++i) {
    ms.push_back(float(std::max(1.0, meanMs + deviation)));
    deviation = phi * deviation + noise(random);
  }
  return ms;
}

struct Scene {
  int number;
  const char* name;
  std::vector<float> measuredMs;
};

// A run folder under `parent`: frames.csv with the columns a newer program may add at the end, and a
// summary.json with the fields talvora-compare reads among others.
inline fs::path WriteRun(const fs::path& parent, const std::string& name, const std::vector<Scene>& scenes,
                         int width = 640, int height = 480, int finalScore = 0) {
  const fs::path folder = parent / name;
  fs::create_directories(folder);
  std::ofstream csv(folder / "frames.csv");
  csv << "scene,frame,clock_ms,frame_ms,counted,gpu_ms,primitives,fragments\n";
  double clock = 0;
  std::string sceneList, sceneJson;
  for (const Scene& s : scenes) {
    // A frame outside the measurement first: it must not count.
    csv << s.number << ",0," << clock << ",900.000,0,1.0,10,100\n";
    for (size_t i = 0; i < s.measuredMs.size(); ++i) {
      clock += s.measuredMs[i];
      csv << s.number << ',' << i + 1 << ',' << clock << ',' << s.measuredMs[i] << ",1,1.0,10,100\n";
    }
    double sum = 0;
    for (float ms : s.measuredMs) sum += ms;
    const int average = int(1000.0 * double(s.measuredMs.size()) / sum);
    sceneList += (sceneList.empty() ? "" : ",") + std::to_string(s.number);
    sceneJson += std::string(sceneJson.empty() ? "" : ",") + "{\"number\":" + std::to_string(s.number) +
                 ",\"name\":\"" + s.name + "\",\"min_fps\":" + std::to_string(average / 2) +
                 ",\"avg_fps\":" + std::to_string(average) + ",\"max_fps\":" + std::to_string(average * 2) +
                 ",\"gpu_ms\":{\"p50\":1.0}}";
  }
  std::ofstream summary(folder / "summary.json");
  summary << "{\"run\":{\"date\":\"12/13/2026\"},\"settings\":{\"width\":" << width << ",\"height\":" << height
          << ",\"bits_per_pixel\":32,\"scenes\":[" << sceneList << "],\"vsync\":false},\"scenes\":[" << sceneJson
          << "],\"scores\":{\"final\":" << finalScore << ",\"primitives\":12}}\n";
  return folder;
}

inline fs::path TemporaryFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  return mkdtemp(pattern.data());
}

}  // namespace synthetic
