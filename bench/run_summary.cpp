/*
 * Builds summary.json as an ordered JSON object: the run, settings, system, definitions, what the
 * GPU queries offered, frame counts, one object per scene and the scores. It is dumped with a
 * two-space indent. Figures over no frames become null rather than 0, so a reader can tell a
 * missing figure from a measured zero.
 */
#include "bench/run_summary.h"

#include <nlohmann/json.hpp>

#include "bench/benchmark_accumulators.h"
#include "bench/results_files.h"
#include "bench/run_queries.h"
#include "core/clock.h"
#include "render/picture_log.h"

namespace {

// Keys stay in the order written: settings before scenes, as a reader goes through the run.
using json = nlohmann::ordered_json;

// A figure of no frames is no figure.
json Figure(size_t frames, double value) { return frames ? json(value) : json(nullptr); }

// The pictures the scene could not have and drew as the checker (or was skipped for).
json ReplacedPictures(int sceneIndex) {
  json pictures = json::array();
  // Each fallback becomes an object with its file, reason and outcome. A scene without any gets an
  // empty array, not null.
  for (const PictureFallback& picture : PictureFallbacksOfScene(sceneIndex))
    pictures.push_back({{"file", picture.file}, {"reason", picture.reason}, {"outcome", picture.outcome}});
  return pictures;
}

json SceneJson(const SceneRunFigures& scene) {
  // The smoothness figures depend on the measured frame count. The GPU time figures depend on
  // timedFrames and the statistics figures on countedFrames, so either kind of query can be
  // missing on its own. scene.number counts from 1, so the picture log is asked for scene.number -
  // 1.
  const FrameTimeFigures& m = scene.measured;
  const GpuSceneFigures& g = scene.gpu;
  return {
      {"number", scene.number},
      {"name", scene.name},
      {"frames_recorded", scene.framesRecorded},
      {"frames_measured", scene.framesMeasured},
      {"duration_ms", scene.durationMs},
      {"min_fps", scene.lowestFps},
      {"avg_fps", scene.averageFps},
      {"max_fps", scene.highestFps},
      {"aborted", scene.aborted},
      {"low_1_percent_fps", Figure(m.frames, m.low1PercentFps)},
      {"low_0_1_percent_fps", Figure(m.frames, m.low01PercentFps)},
      {"frame_time_ms",
       {{"p50", Figure(m.frames, m.p50Ms)},
        {"p90", Figure(m.frames, m.p90Ms)},
        {"p99", Figure(m.frames, m.p99Ms)},
        {"p99_9", Figure(m.frames, m.p999Ms)}}},
      {"stutters", m.stutters},
      {"gpu_ms",
       {{"p50", Figure(g.timedFrames, g.p50Ms)},
        {"p99", Figure(g.timedFrames, g.p99Ms)},
        {"mean", Figure(g.timedFrames, g.meanMs)}}},
      {"gpu_busy", Figure(g.timedFrames, g.busy)},
      {"primitives_per_frame", Figure(g.countedFrames, g.primitivesPerFrame)},
      {"clipping_output_per_frame", Figure(g.countedFrames, g.clippingOutputPerFrame)},
      {"fragments_per_frame", Figure(g.countedFrames, g.fragmentsPerFrame)},
      {"overdraw", Figure(g.countedFrames, g.overdraw)},
      {"mprimitives_per_s", Figure(g.countedFrames, g.mprimitivesPerS)},
      {"mpixels_per_s", Figure(g.countedFrames, g.mpixelsPerS)},
      {"pictures_replaced", ReplacedPictures(scene.number - 1)},
  };
}

// As on the results page, a category without a scene has no score.
json CategoryScore(ScoreCategory category) {
  // A score of 0 or below is written as null, as the results page leaves such a category empty.
  const float score = Scores.categoryScore[category];
  return score > 0 ? json(double(score)) : json(nullptr);
}

}  // namespace

std::string RunSummaryJson(const RunSummary& run) {
  const RunQueriesState queries = RunQueries();
  json scenes = json::array();
  json selected = json::array();
  // selected lists the scene numbers from 1 in scene order, the same scenes as the "scenes" array.
  for (const SceneRunFigures& scene : run.scenes) {
    scenes.push_back(SceneJson(scene));
    selected.push_back(scene.number);
  }
  // "fixed_frame_ms" is null unless the fixed-step clock is active. The "definitions" entries are
  // plain text and are kept separate from the code that computes the figures.
  json summary = {
      {"run", {{"date", run.date}, {"time", run.time}, {"folder", run.folder}}},
      {"settings",
       {{"width", Settings.width},
        {"height", Settings.height},
        {"bits_per_pixel", Settings.bitsPerPixel},
        {"full_screen", Settings.fullScreen},
        {"brightness", Settings.brightness},
        {"scenes", selected},
        {"name", BenchmarkNameText()},
        {"time_scale", ClockTimeScale()},
        {"fixed_frame_ms", FixedStepClockActive() ? json(FixedFrameStepMs()) : json(nullptr)}}},
      {"system", SystemDescriptionForResults()},
      {"definitions",
       {{"measured", "frames the overlay counted into the scene's figures (inside its measuring windows)"},
        {"min_fps avg_fps max_fps", "as the results page shows them"},
        {"frame_time_ms", "nearest-rank percentiles of the measured frame times"},
        {"low_1_percent_fps", "1000 / mean of the slowest ceil(1% of n) measured frame times"},
        {"low_0_1_percent_fps", "1000 / mean of the slowest ceil(0.1% of n) measured frame times"},
        {"stutters", "measured frames longer than twice the scene's median (p50) frame time"},
        {"gpu_ms", "the graphics card's time for the scene's drawing of each measured frame (timer query): "
                   "nearest-rank p50 and p99, and the mean"},
        {"gpu_busy", "sum of the measured frames' GPU time / sum of their frame time"},
        {"primitives_per_frame", "mean primitives sent to the clipper per measured frame"},
        {"clipping_output_per_frame", "mean primitives out of the clipper per measured frame"},
        {"fragments_per_frame", "mean fragment shader invocations per measured frame"},
        {"overdraw", "fragments_per_frame / the window's pixels"},
        {"mprimitives_per_s mpixels_per_s",
         "millions of primitives and of fragments per second of the measured frames' time"},
        {"pictures_replaced", "pictures the scene could not load (missing or damaged files), each with why and what was drawn instead"}}},
      {"gpu_queries",
       {{"timer", queries.offered.timer},
        {"pipeline_statistics", queries.offered.statistics},
        {"switched_off", queries.switchedOff}}},
      {"frames", {{"recorded", run.framesRecorded}, {"not_recorded", run.framesNotRecorded}}},
      {"scenes", scenes},
      {"scores",
       {{"fill_rate", CategoryScore(FillRate)},
        {"polygon_count", CategoryScore(PolygonCount)},
        {"vram", CategoryScore(Vram)},
        {"cpu_fpu", CategoryScore(CpuFpu)},
        {"final", run.finalScore}}},
  };
  // The name and the description come from outside and need not be UTF-8: such bytes become U+FFFD.
  return summary.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
