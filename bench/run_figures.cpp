#include "bench/run_figures.h"

#include "bench/benchmark_accumulators.h"

std::vector<SceneRunFigures> FigureRunScenes(std::span<const FrameRecord> frames) {
  std::vector<SceneRunFigures> scenes;
  for (int k = 0; k < SceneCount; ++k) {
    if (!Settings.sceneSelected[k]) continue;
    SceneRunFigures scene;
    scene.number = k + 1;
    scene.name = SceneTable[k].name;
    scene.category = SceneTable[k].scoring.category;
    std::vector<FrameRecord> measured;
    std::vector<float> measuredMs;
    for (const FrameRecord& frame : frames) {
      if (frame.scene != scene.number) continue;
      ++scene.framesRecorded;
      if (!frame.counted) continue;
      measured.push_back(frame);
      measuredMs.push_back(frame.frameMs);
    }
    scene.framesMeasured = FrameStats[k].frames;
    scene.durationMs = SceneDuration[k];
    scene.lowestFps = FrameStats[k].lowest;
    scene.averageFps = Scores.average[k];
    scene.highestFps = FrameStats[k].highest;
    scene.aborted = Scores.average[k] < 1;
    scene.measured = FigureFrameTimes(measuredMs);
    scene.gpu = FigureGpuFrames(measured, double(Settings.width) * double(Settings.height));
    scenes.push_back(scene);
  }
  return scenes;
}
