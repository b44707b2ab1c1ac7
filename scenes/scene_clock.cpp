/*
 * Starts a scene's own clock on its first frame, restarting the timer or the stream, and zeroes
 * the offset.
 */
#include "scenes/scene_clock.h"

#include "app/audio_handles.h"
#include "app/frame_timer.h"
#include "app/program_state.h"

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
