// PLACEHOLDER for the WATER scene: one black frame, then the sequencer moves on to the next scene.
// The real scene replaces this file.
#include "scenes/scenes.h"

#include <GL/gl.h>

#include "core/program_state.h"

int WaterInit() { return 1; }

void WaterDraw() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ++SceneState;
}

void WaterRelease() {}
