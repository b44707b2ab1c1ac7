/*
 * Steps the program through its states, one call per frame. The loading screen comes first; then
 * each scene k moves between an init state and a draw state. A scene's draw moves SceneState on,
 * and its next value is the next scene's init state. The demo path inits and draws every scene in
 * turn. The benchmark path skips unselected scenes, times and reports the selected ones, wraps
 * their draws in GPU queries and steps the overlay. Release helpers use the same state numbering
 * to release the scene in progress or all of them.
 */
#include "app/sequencer.h"

#include <cstdio>

#include "app/loading_screen.h"
#include "audio/audio_handles.h"
#include "bench/run_progress.h"
#include "bench/run_queries.h"
#include "bench/title_card.h"
#include "core/frame_log.h"
#include "core/frame_timer.h"
#include "platform/process_priority.h"
#include "render/overlay.h"
#include "scenes/scene_table.h"

namespace {

// The GlobalTimer value at the previous benchmark step; the overlay is given the difference.
int previousFrameStamp = 0;

// Scene 3 inits at state 4 and draws at state 5. Draw state + 1 = 2k = InitState(k + 1), so a draw
// that increments SceneState hands over to the next scene.
constexpr int InitState(int k) { return 2 * k - 2; }
constexpr int DrawState(int k) { return 2 * k - 1; }

void CreateLoopMarker() {
  // An empty marker; only its existence matters.
  if (FILE* marker = std::fopen("loop.txt", "w")) std::fclose(marker);
}

// A benchmarked scene ended: its length is stored and its figures shown.
void EndBenchmarkScene(int k) {
  SceneDuration[k] = MeasuredSceneDuration(k, GlobalTimer.ElapsedMs());
  ReportSceneEnd(k);
}

void StartBenchmarkScene(const SequencerParts& parts, int k) {
  ReportSceneStart(k);
  parts.showTitleCard(k + 1);
}

// Demo: every scene in turn. True when the run is complete.
bool DemoPath(const SequencerParts& parts) {
  // With music off, a silent stream is opened before INTRO's init.
  if (SceneState == InitState(0)) {
    if (!Settings.music) OpenSilentStream();
    SceneState = DrawState(0);
    ReportSceneStart(0);
    parts.scenes[0].init();
  }
  if (SceneState == DrawState(0)) parts.scenes[0].draw();
  // The checks run in order within one call. A draw that advances SceneState lets the next scene
  // init and draw in the same step.
  for (int k = 1; k < SceneCount; ++k) {
    if (SceneState == InitState(k)) {
      SceneState = DrawState(k);
      ReportSceneStart(k);
      parts.scenes[k].init();
    }
    if (SceneState == DrawState(k)) parts.scenes[k].draw();
  }
  if (SceneState != SceneStateEnd) return false;
  if (Settings.loop) CreateLoopMarker();
  return true;
}

// One benchmark draw of scene k inside the run's GPU queries. A draw that ended its scene drew a picture
// that is never swapped: its answers are dropped.
void DrawMeasuredFrame(const SequencerParts& parts, int k) {
  BeginFrameQueries();
  parts.scenes[k].draw();
  // The answers are kept only when the draw left SceneState unchanged.
  EndFrameQueries(SceneState == DrawState(k));
}

// Benchmark: only the selected scenes, INTRO's Init always (it builds the overlay's font). True when the
// run is complete.
bool BenchmarkPath(const SequencerParts& parts) {
  const bool* selected = Settings.sceneSelected;
  bool complete = false;
  if (SceneState == InitState(0)) {
    SceneState = DrawState(0);
    // Unlike the other scenes, INTRO is inited even when not selected.
    parts.scenes[0].init();
    if (selected[0]) StartBenchmarkScene(parts, 0);
  }
  if (SceneState == DrawState(0)) {
    if (selected[0])
      DrawMeasuredFrame(parts, 0);
    else
      SceneState = InitState(1);
  }
  for (int k = 1; k < SceneCount; ++k) {
    if (SceneState == InitState(k)) {
      // The previous scene's length is taken when the next scene's init state is reached.
      if (selected[k - 1]) EndBenchmarkScene(k - 1);
      // INTRO was inited only for the font, so it is released here when it was not benchmarked.
      if (k == 1 && !selected[0]) parts.scenes[0].release();
      SceneState = DrawState(k);
      // Unselected scenes go to their draw state uninited, where the check below skips them at
      // once.
      if (selected[k]) {
        StartBenchmarkScene(parts, k);
        parts.scenes[k].init();
      }
    }
    if (SceneState == DrawState(k)) {
      if (selected[k])
        DrawMeasuredFrame(parts, k);
      else
        SceneState = InitState(k + 1);
    }
  }
  if (SceneState == SceneStateEnd) {
    if (selected[SceneCount - 1]) EndBenchmarkScene(SceneCount - 1);
    complete = true;
  }
  // The overlay steps on every call from INTRO's draw state on, including the final one.
  if (SceneState >= DrawState(0)) {
    int now = int(GlobalTimer.ElapsedMs());
    const int k = SceneIndexOfState(SceneState);
    // The end state has no scene index in range, so it counts as zero frames.
    const int32_t countedBefore = k < SceneCount ? FrameStats[k].frames : 0;
    OverlayStep(now - previousFrameStamp, false);
    previousFrameStamp = now;
    // The frame swapped next is the one scene k drew; whether the overlay counted it goes into the log.
    if (IsSceneDrawState(SceneState)) RunFrameLog.MarkSceneFrame(k + 1, FrameStats[k].frames != countedBefore);
  }
  return complete;
}

}  // namespace

const SequencerParts& ProgramSequencerParts() {
  static const SequencerParts parts = [] {
    // Built once from the scene table. The loading screen and the processor pin come from the
    // program.
    SequencerParts p{LoadingInit, RunLoadingStep, LoadingDraw, {}, PinMainThreadToFirstProcessor, ShowTitleCard};
    for (int k = 0; k < SceneCount; ++k) p.scenes[k] = {SceneTable[k].init, SceneTable[k].draw, SceneTable[k].release};
    return p;
  }();
  return parts;
}

StepOutcome SequencerStep(const SequencerParts& parts) {
  if (SceneState == SceneStateLoadingNotStarted) {
    SceneState = SceneStateLoading;
    parts.loadingInit();
  }
  if (SceneState == SceneStateLoading) {
    if (!parts.loadingStep()) return StepOutcome::LoadingPackFailed;
    parts.loadingDraw();
  }
  // Pinning is tried only in INTRO's init state; a failure ends the run before any scene inits.
  if (SceneState == InitState(0) && !parts.pinToFirstProcessor()) return StepOutcome::AffinityFailed;
  bool complete = Settings.benchmark ? BenchmarkPath(parts) : DemoPath(parts);
  return complete ? StepOutcome::RunComplete : StepOutcome::Continue;
}

int32_t MeasuredSceneDuration(int k, double elapsedMs) {
  const SceneRow& scene = SceneTable[k];
  // A fixed length wins. Otherwise 65000 ms elapsed with a 2000 ms lead-in gives 63000.
  if (scene.fixedLengthMs != 0) return scene.fixedLengthMs;
  return int32_t(elapsedMs - scene.leadInMs);
}

void ReleaseCurrentScene(const SequencerParts& parts, bool closeStreams) {
  // Only a draw state names a scene to release; other states release just the streams.
  if (IsSceneDrawState(SceneState)) parts.scenes[SceneIndexOfState(SceneState)].release();
  ReleaseSceneStreams(closeStreams);
}

void ReleaseCurrentScene(bool closeStreams) { ReleaseCurrentScene(ProgramSequencerParts(), closeStreams); }

void ReleaseAllScenes(const SequencerParts& parts) {
  // Releases each scene by putting SceneState on its draw state. Streams are closed only in the
  // final call, which leaves SceneState at INTRO's init state.
  for (int k = 0; k < SceneCount; ++k) {
    SceneState = DrawState(k);
    ReleaseCurrentScene(parts, false);
  }
  SceneState = InitState(0);
  ReleaseCurrentScene(parts, true);
}

// Back to the state at program start, for several runs in one process.
void ResetSequencer() {
  SceneState = SceneStateLoadingNotStarted;
  previousFrameStamp = 0;
}
