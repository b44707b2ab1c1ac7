#include "audio/audio_playback_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t Ms = 1000000;  // nanoseconds

// A real device: the mixer takes 1024 frames (23.2 ms) per callback; between callbacks the position is
// interpolated from the monotonic clock, capped at the buffer the latest callback handed over.
TEST(PlaybackClock, MixerPositionInterpolatesBetweenCallbacksAndNeverRunsAhead) {
  PlaybackClock clock(44100);
  clock.Start(0);
  EXPECT_DOUBLE_EQ(clock.PositionMs(false, 0, 5 * Ms), 0.0);  // nothing consumed yet

  clock.Mixed(1024, 100 * Ms);
  EXPECT_DOUBLE_EQ(clock.PositionMs(false, 0, 100 * Ms), 0.0);
  EXPECT_NEAR(clock.PositionMs(false, 0, 110 * Ms), 10.0, 1e-9);
  // A late callback: the position holds at the end of what was handed over.
  double bufferMs = 1024 * 1000.0 / 44100;
  EXPECT_NEAR(clock.PositionMs(false, 0, 150 * Ms), bufferMs, 1e-9);

  // The next callback continues from there without a jump back.
  clock.Mixed(1024, 151 * Ms);
  EXPECT_NEAR(clock.PositionMs(false, 0, 151 * Ms), bufferMs, 1e-9);
  EXPECT_NEAR(clock.PositionMs(false, 0, 161 * Ms), bufferMs + 10.0, 1e-9);

  // An early callback (before the previous buffer ran out) moves forward, never back.
  double before = clock.PositionMs(false, 0, 165 * Ms);
  clock.Mixed(1024, 165 * Ms);
  EXPECT_GE(clock.PositionMs(false, 0, 165 * Ms), before);
}

TEST(PlaybackClock, ProgramClockPositionStopAndRestart) {
  PlaybackClock clock(44100);
  clock.Start(7000 * Ms);
  EXPECT_DOUBLE_EQ(clock.PositionMs(true, 7000 * Ms, 0), 0.0);
  EXPECT_DOUBLE_EQ(clock.PositionMs(true, 7040 * Ms, 0), 40.0);
  EXPECT_DOUBLE_EQ(clock.PositionMs(true, 9500 * Ms, 0), 2500.0);

  clock.Stop(true, 9600 * Ms, 0);
  EXPECT_FALSE(clock.Running());
  EXPECT_DOUBLE_EQ(clock.PositionMs(true, 20000 * Ms, 0), 2600.0);  // frozen where it stopped

  clock.Start(30000 * Ms);
  EXPECT_DOUBLE_EQ(clock.PositionMs(true, 30010 * Ms, 0), 10.0);
}

}  // namespace
