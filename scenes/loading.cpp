// PLACEHOLDER for the loading screen: black frames for two seconds of GlobalTimer (the time the real
// screen takes to fade in before it unpacks anything), then the first scene starts. The two seconds leave
// room to press a key during loading. The real loading screen replaces this file.
#include "scenes/scenes.h"

#include <GL/gl.h>

#include "app/frame_timer.h"
#include "app/program_state.h"

namespace {

bool firstFrame = true;

}  // namespace

int LoadingInit() {
  firstFrame = true;
  return 1;
}

void LoadingDraw() {
  if (firstFrame) {
    firstFrame = false;
    GlobalTimer.Restart();
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (GlobalTimer.ElapsedMs() >= 2000.0) SceneState = SceneStateLoading + 1;
}
