/*
 * Formats the per-scene table printed at the end, and two cells the progress lines reuse. A cell
 * shows "-" when the scene measured no frames, and "n/a" when frames were measured but the card
 * gave no answers for them.
 */
#include "bench/run_table.h"

#include <cstdio>

namespace {

// One decimal place: a value of 101.24 prints as "101.2".
std::string Fps(size_t frames, double fps) {
  if (!frames) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", fps);
  return text;
}

// "-" without measured frames, "n/a" without the card's answers for them.
std::string GpuBusy(const SceneRunFigures& scene) {
  if (!scene.measured.frames) return "-";
  if (!scene.gpu.timedFrames) return "n/a";
  char text[32];
  // busy is a fraction, so 0.41 prints as "41%".
  std::snprintf(text, sizeof text, "%.0f%%", 100 * scene.gpu.busy);
  return text;
}

// These categories show millions of triangles a second; the others show millions of pixels.
bool CountsTriangles(ScoreCategory category) { return category == PolygonCount || category == CpuFpu; }

std::string Throughput(const SceneRunFigures& scene) {
  if (!scene.measured.frames) return "-";
  if (!scene.gpu.countedFrames) return "n/a";
  char text[48];
  if (CountsTriangles(scene.category))
    std::snprintf(text, sizeof text, "%.2f Mtri/s", scene.gpu.mprimitivesPerS);
  else
    std::snprintf(text, sizeof text, "%.2f Mpix/s", scene.gpu.mpixelsPerS);
  return text;
}

}  // namespace

std::string AverageFpsCell(const SceneRunFigures& scene) {
  // An aborted scene shows "Abort" in place of its integer average.
  return scene.aborted ? "Abort" : std::to_string(scene.averageFps);
}

std::string Low1PercentCell(const SceneRunFigures& scene) {
  return Fps(scene.measured.frames, scene.measured.low1PercentFps);
}

std::string RunTable(std::span<const SceneRunFigures> scenes) {
  std::string table;
  char line[200];
  // The header and the rows share one format, so the columns line up while each cell fits its
  // width. A longer cell pushes the rest of its line to the right.
  std::snprintf(line, sizeof line, "%-10s %9s %8s %9s %9s %9s %13s\n", "scene", "avg fps", "1% low", "0.1% low",
                "stutters", "GPU busy", "throughput");
  table += line;
  for (const SceneRunFigures& scene : scenes) {
    // Selected scenes without rows in the frame log are left out of the table.
    if (!scene.framesRecorded) continue;
    const FrameTimeFigures& m = scene.measured;
    const std::string stutters = m.frames ? std::to_string(m.stutters) : "-";
    std::snprintf(line, sizeof line, "%-10s %9s %8s %9s %9s %9s %13s\n", scene.name, AverageFpsCell(scene).c_str(),
                  Low1PercentCell(scene).c_str(), Fps(m.frames, m.low01PercentFps).c_str(), stutters.c_str(),
                  GpuBusy(scene).c_str(), Throughput(scene).c_str());
    table += line;
  }
  return table;
}
