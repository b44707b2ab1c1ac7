#pragma once
// What the run log reports of each scene of a benchmark run: the results page's own figures beside the
// smoothness figures of the scene's measured frames.
#include <cstdint>
#include <span>
#include <vector>

#include "bench/frame_time_figures.h"
#include "bench/gpu_figures.h"
#include "core/frame_log.h"
#include "scenes/scene_table.h"

struct SceneRunFigures {
  int number = 0;  // 1..12, as the command line's -s takes it
  const char* name = "";
  ScoreCategory category = FillRate;
  size_t framesRecorded = 0;  // its rows in the frame log, measured or not
  // As the results page shows them (FrameStats, SceneDuration and the averages of Scores).
  int32_t framesMeasured = 0, durationMs = 0;
  int32_t lowestFps = 0, averageFps = 0, highestFps = 0;
  bool aborted = false;         // the page's "Abort": the run ended before the scene did
  FrameTimeFigures measured;    // of its frames the overlay counted
  GpuSceneFigures gpu;          // of the same frames
};

// Scene k (0..11), once it has ended (its duration is stored). Overdraw is taken against the window's
// pixels (Settings).
SceneRunFigures FigureRunScene(int k, std::span<const FrameRecord> frames);

// One entry per selected scene, in scene order.
std::vector<SceneRunFigures> FigureRunScenes(std::span<const FrameRecord> frames);
