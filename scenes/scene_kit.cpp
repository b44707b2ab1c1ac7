/*
 * Scene plumbing shared by every scene. The clock reads GlobalTimer in benchmark mode and the
 * current stream's position otherwise, measured from SceneClockOffset. StartSceneClock and
 * ContinueSceneClock zero or keep that offset on a scene's first frame. EndScene sets it to the
 * clock's reading, so a scene that follows on the same stream measures from where this one
 * stopped. BeginSceneFrame opens each Draw, and the projection and common-state helpers serve each
 * Init.
 */
#include "scenes/scene_kit.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "audio/audio_handles.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "scenes/scene_table.h"

double SceneClockMs() {
  if (Settings.benchmark) return GlobalTimer.ElapsedMs();
  return double(Audio.StreamTimeMs(CurrentStream));
}

double SceneElapsedMs() { return SceneClockMs() - SceneClockOffset; }

void StartSceneClock() {
  if (Settings.benchmark) {
    GlobalTimer.Restart();
  } else if (Settings.music) {
    CurrentMusicChannel = Audio.PlayStream(CurrentStream);
  } else {
    Audio.StopStream(CurrentStream);
    Audio.PlayStream(CurrentStream);
  }
  SceneClockOffset = 0;
}

void ContinueSceneClock() {
  if (Settings.benchmark) {
    GlobalTimer.Restart();
    SceneClockOffset = 0;
  } else if (!Settings.music) {
    Audio.StopStream(CurrentStream);
    Audio.PlayStream(CurrentStream);
    SceneClockOffset = 0;
  }
}

void EndScene() {
  ++SceneState;
  // The reading is truncated to whole ms.
  SceneClockOffset = int32_t(SceneClockMs());
}

void OpenSceneMusic(int k) {
  const SceneRow& row = SceneTable[k];
  if (Settings.benchmark || !Settings.music || !row.musicFile) return;
  SceneStreamSlot[row.streamSlot] = CurrentStream;
  CurrentStream = Audio.OpenStream(row.musicFile, StreamMode::PlayOnce);
}

void SetSceneProjection(double fieldOfView, double zFar) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fieldOfView, double(Settings.width) / double(Settings.height), 0.1, zFar);
  glMatrixMode(GL_MODELVIEW);
}

void SetScenePerspective(double zFar) {
  SetSceneProjection(45.0, zFar);
  // SetSceneProjection leaves the model-view matrix current, so this resets that matrix, not the
  // projection.
  glLoadIdentity();
}

void SetCommonSceneState() {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_TEXTURE_2D);
}

void FrameRateCalibration::Step(float T, float& speedFactor) {
  if (T >= until && pending) {
    // Suppose 400 frames were counted before T reached 20: the factor is 800 / 400 = 2, so each
    // step is twice as big. Clearing pending makes this happen once.
    speedFactor = expectedFrames / static_cast<float>(calibFrames);
    pending = false;
  }
  // Only frames before `until` count, so later frames no longer change calibFrames.
  if (T < until) ++calibFrames;
}

bool BeginSceneFrame(bool& firstFrame, bool ready, void (*startClock)(), void (*handOver)()) {
  if (firstFrame) {
    firstFrame = false;
    startClock();
  }
  if (ready) return true;
  // The screen is cleared before the hand-over, so this frame shows black rather than the previous
  // picture.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  handOver();
  return false;
}
