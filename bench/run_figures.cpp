/*
 * Gathers one scene's figures for the run log. Its counts come from the frame log, its
 * results-page figures from the benchmark accumulators, and its smoothness and GPU figures from
 * the frames the overlay counted.
 */
#include "bench/run_figures.h"

#include "bench/benchmark_accumulators.h"
#include "bench/scores.h"

SceneRunFigures FigureRunScene(int k, std::span<const FrameRecord> frames) {
  SceneRunFigures scene;
  scene.number = k + 1;
  scene.name = SceneTable[k].name;
  scene.category = SceneTable[k].scoring.category;
  std::vector<FrameRecord> measured;
  std::vector<float> measuredMs;
  for (const FrameRecord& frame : frames) {
    // Frame records carry the scene number from 1, so they are matched against k + 1. Rows that
    // were recorded but not counted still add to framesRecorded.
    if (frame.scene != scene.number) continue;
    ++scene.framesRecorded;
    if (!frame.counted) continue;
    measured.push_back(frame);
    measuredMs.push_back(frame.frameMs);
  }
  scene.framesMeasured = FrameStats[k].frames;
  scene.durationMs = SceneDuration[k];
  scene.lowestFps = FrameStats[k].lowest;
  scene.averageFps = SceneAverageFps(k);
  scene.highestFps = FrameStats[k].highest;
  // Any average below 1 fps marks the scene as aborted, as the results page does.
  scene.aborted = scene.averageFps < 1;
  scene.measured = FigureFrameTimes(measuredMs);
  scene.gpu = FigureGpuFrames(measured, double(Settings.width) * double(Settings.height));
  return scene;
}

std::vector<SceneRunFigures> FigureRunScenes(std::span<const FrameRecord> frames) {
  std::vector<SceneRunFigures> scenes;
  for (int k = 0; k < SceneCount; ++k)
    if (Settings.sceneSelected[k]) scenes.push_back(FigureRunScene(k, frames));
  return scenes;
}
