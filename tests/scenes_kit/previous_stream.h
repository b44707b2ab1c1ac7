#pragma once
// For the GL test of a scene that continues the previous scene's stream: what that scene leaves behind.
#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace scene_test {

// The previous scene's stream as it leaves it: with music on its song (played once), else the silent
// looping stream, made current and played for `frames` frames of the fixed-step clock, and the offset set
// to the position at which that scene ended. Returns that position (ms).
inline int PlayPreviousScenesStream(bool music, const char* song, int frames) {
  CurrentStream = Audio.OpenStream(music ? song : SilentStreamFile, music ? StreamMode::PlayOnce : StreamMode::Loop);
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < frames; ++i) AdvanceFrameClock();
  SceneClockOffset = Audio.StreamTimeMs(CurrentStream);
  return SceneClockOffset;
}

}  // namespace scene_test
