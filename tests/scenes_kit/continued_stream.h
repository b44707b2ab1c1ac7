#pragma once
// For the GL test of a scene that continues the previous scene's stream in demo mode.
#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace scene_test {

// What such a scene finds at its start: the previous scenes' song (music on) or the silent looping stream
// (music off) as the current stream, played for `frames` frames of the fixed-step clock, and the offset set
// where the previous scene ended. Returns that stream position.
inline int LeaveStreamOfPreviousScene(bool music, const char* song, int frames) {
  CurrentStream = Audio.OpenStream(music ? song : "data/blank.mp3", music ? StreamMode::PlayOnce : StreamMode::Loop);
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < frames; ++i) AdvanceFrameClock();
  SceneClockOffset = Audio.StreamTimeMs(CurrentStream);
  return SceneClockOffset;
}

}  // namespace scene_test
