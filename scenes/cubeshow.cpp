// PLACEHOLDER for the CUBESHOW scene: one black frame, then the sequencer moves on to the next scene.
// The real scene replaces this file.
#include "scenes/scenes.h"

#include <GL/gl.h>

#include "core/program_state.h"

int CubeshowInit() { return 1; }

void CubeshowDraw() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ++SceneState;
}

void CubeshowRelease() {}
