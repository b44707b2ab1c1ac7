#pragma once
// For a scene's demo-mode GL test: the stream the scene before leaves behind, and what a scene with a song
// of its own does with it.
#include <gtest/gtest.h>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/program_state.h"

namespace scene_test {

// With music, `song` played once; without, the silent looping stream. Either becomes the current stream
// and plays for `frames` steps of the fixed-step clock; the offset is left where that scene ended. Returns
// the stream.
inline StreamHandle PlayPreviousSceneStream(bool music, const char* song, int frames) {
  CurrentStream = Audio.OpenStream(music ? song : SilentStreamFile, music ? StreamMode::PlayOnce : StreamMode::Loop);
  Audio.PlayStream(CurrentStream);
  for (int i = 0; i < frames; ++i) AdvanceFrameClock();
  SceneClockOffset = Audio.StreamTimeMs(CurrentStream);
  return CurrentStream;
}

// After the Init of a scene with a song of its own: with music the stream before waits in the scene's slot
// and the scene's song is the current stream; without, the silent stream stays current and the slot empty.
inline void ExpectOwnSongOpened(bool music, int slot, StreamHandle before) {
  if (music) {
    EXPECT_EQ(SceneStreamSlot[slot], before) << "the stream before kept in the slot";
    EXPECT_TRUE(CurrentStream);
    EXPECT_NE(CurrentStream, before);
  } else {
    EXPECT_FALSE(SceneStreamSlot[slot]);
    EXPECT_EQ(CurrentStream, before);
  }
}

}  // namespace scene_test
