#pragma once
// For a scene's GL test: which frame of a benchmark walk on the fixed-step clock draws a given moment of the
// scene's timer, and the frames drawn at chosen moments saved as PNGs when an environment variable names a
// folder (TALVORA_<SCENE>_SHOTS), for looking at the scene frame by frame.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "core/program_state.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace scene_test {

// For a scene that restarts its timer on its first frame and reads its time at the end of each frame for
// the next one: frame 0 draws the moment 0, frame k >= 1 the timer's (k - 1) x frameMs.
inline int FrameDrawing(double ms, double frameMs) { return ms == 0 ? 0 : int(std::lround(ms / frameMs)) + 1; }

// After frame `frame` of such a walk: if it draws one of the moments (ms), saves the window as
// folder/<prefix>_<ms, five digits>ms.png, the folder named by the environment variable `variable`.
inline void SaveMomentIfAsked(const char* variable, const char* prefix, int frame, double frameMs,
                              std::initializer_list<int> moments) {
  for (const int ms : moments) {
    if (frame != FrameDrawing(ms, frameMs)) continue;
    char name[64];
    std::snprintf(name, sizeof name, "%s_%05dms", prefix, ms);
    SaveIfAsked(variable, name, ReadBack(int(Settings.width), int(Settings.height)));
  }
}

}  // namespace scene_test
