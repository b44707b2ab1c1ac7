#pragma once
// For a scene's GL test: the parts of the scene contract (scenes/scenes.h) every scene is held to alike.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/program_state.h"

namespace scene_test {

// The failed-init path, run where the scene's pictures cannot be had (an empty install folder): Release
// before any Init frees nothing and fails nothing, Init reports the failure, the first Draw hands over to
// the next state at once, and Release may run again after the scene's own.
inline void ExpectFailedInitHandsOverAtOnce(int drawState, int (*init)(), void (*draw)(), void (*release)()) {
  release();
  SceneState = drawState;
  EXPECT_EQ(init(), 0) << "its pictures fell back to the checker";
  draw();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(SceneState, drawState + 1) << "one frame, then the next scene's state";
  release();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace scene_test
