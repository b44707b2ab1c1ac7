#pragma once
// For a scene's timing program: the scene's benchmark run (scene_bench::FrameLoop) split at a moment of its
// timer into two stretches, each with its frames and wall-clock span, to tell the cost of two parts of a
// time line apart.
#include <GL/gl.h>

#include "core/frame_timer.h"
#include "core/program_state.h"
#include "tests/scenes_kit/scene_bench.h"

namespace scene_bench {

struct Stretch {
  int frames = 0;
  double fromMs = 0, toMs = 0;  // wall clock
  double Rate() const { return toMs > fromMs ? frames / ((toMs - fromMs) / 1000) : 0; }
};

struct SplitRun {
  Stretch before, after;
  int frames = 0;
  double seconds = 0;
  GLenum error = GL_NO_ERROR;  // read once the scene has handed over
};

// Draws the scene while SceneState stays at drawState; frames drawn once GlobalTimer (restarted by the
// scene's first frame) reads splitMs or more count in the second stretch.
inline SplitRun RunSplitAt(int drawState, void (*draw)(), double splitMs) {
  SplitRun run;
  FrameTimer wall;
  FrameLoop loop;
  for (bool first = true; SceneState == drawState; first = false) {
    Stretch& stretch = !first && GlobalTimer.ElapsedMs() >= splitMs ? run.after : run.before;
    if (stretch.frames++ == 0) stretch.fromMs = wall.ElapsedMs();
    loop.Frame(draw);
    stretch.toMs = wall.ElapsedMs();
  }
  run.error = glGetError();
  run.seconds = wall.ElapsedMs() / 1000;
  run.frames = run.before.frames + run.after.frames;
  return run;
}

}  // namespace scene_bench
