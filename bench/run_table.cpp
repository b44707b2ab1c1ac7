#include "bench/run_table.h"

#include <cstdio>

namespace {

std::string Fps(size_t frames, double fps) {
  if (!frames) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", fps);
  return text;
}

}  // namespace

std::string AverageFpsCell(const SceneRunFigures& scene) {
  return scene.aborted ? "Abort" : std::to_string(scene.averageFps);
}

std::string Low1PercentCell(const SceneRunFigures& scene) {
  return Fps(scene.measured.frames, scene.measured.low1PercentFps);
}

std::string RunTable(std::span<const SceneRunFigures> scenes) {
  std::string table;
  char line[160];
  std::snprintf(line, sizeof line, "%-10s %9s %8s %9s %9s\n", "scene", "avg fps", "1% low", "0.1% low", "stutters");
  table += line;
  for (const SceneRunFigures& scene : scenes) {
    if (!scene.framesRecorded) continue;
    const FrameTimeFigures& m = scene.measured;
    const std::string stutters = m.frames ? std::to_string(m.stutters) : "-";
    std::snprintf(line, sizeof line, "%-10s %9s %8s %9s %9s\n", scene.name, AverageFpsCell(scene).c_str(),
                  Low1PercentCell(scene).c_str(), Fps(m.frames, m.low01PercentFps).c_str(), stutters.c_str());
    table += line;
  }
  return table;
}
