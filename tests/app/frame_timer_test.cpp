#include "core/frame_timer.h"
#include "core/clock.h"
#include "core/data_path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

// A hand-driven clock: both the high-resolution counter and the 32-bit millisecond tick.
bool fakeHasCounter = true;
int64_t fakeCounter = 0;
uint32_t fakeTick = 0;

bool FakeFrequency(int64_t* frequency) {
  *frequency = 3579545;  // an odd frequency, so the float resolution matters
  return fakeHasCounter;
}
int64_t FakeCounter() { return fakeCounter; }
uint32_t FakeTick() { return fakeTick; }
const TimeSource fakeSource{FakeFrequency, FakeCounter, FakeTick};

TEST(FrameTimer, CounterPathMeasuresFromConstructionAndFromRestart) {
  fakeHasCounter = true;
  fakeCounter = 1000000;
  FrameTimer timer(fakeSource);
  EXPECT_TRUE(timer.HasPerformanceCounter());
  EXPECT_DOUBLE_EQ(timer.ElapsedMs(), 0.0);
  fakeCounter += 3579545;  // one second of counts
  EXPECT_NEAR(timer.ElapsedMs(), 1000.0, 0.01);
  timer.Restart();
  fakeCounter += 3579545 / 2;
  EXPECT_NEAR(timer.ElapsedMs(), 500.0, 0.01);
}

TEST(FrameTimer, FallbackPathSurvivesTheTickWrap) {
  fakeHasCounter = false;
  fakeTick = 0xFFFFFFF0u;  // 16 ms before the 32-bit wrap
  FrameTimer timer(fakeSource);
  EXPECT_FALSE(timer.HasPerformanceCounter());
  fakeTick += 40;                              // wraps to 24
  EXPECT_NEAR(timer.ElapsedMs(), 40.0, 1e-4);  // float resolution
  timer.Restart();
  fakeTick += 7;
  EXPECT_NEAR(timer.ElapsedMs(), 7.0, 1e-4);
}

TEST(ProgramClock, FixedStepClockAdvancesOnlyPerFrame) {
  SetClockForTesting(1.0, 20.0);
  FrameTimer timer;
  EXPECT_DOUBLE_EQ(timer.ElapsedMs(), 0.0);
  AdvanceFrameClock();
  AdvanceFrameClock();
  EXPECT_NEAR(timer.ElapsedMs(), 40.0, 1e-3);
  SetClockForTesting(1.0, 0.0);
}

TEST(ProgramClock, AChangedStepGoesOnFromTheClocksReading) {
  SetClockForTesting(1.0, 0.0);  // from the real clock, as a recording starts
  FrameTimer timer;
  SetFrameStepMs(1000.0 / 60.0);
  const double atChange = timer.ElapsedMs();
  for (int frame = 0; frame < 60; ++frame) AdvanceFrameClock();
  EXPECT_NEAR(timer.ElapsedMs() - atChange, 1000.0, 1e-3);  // sixty steps of 1000/60 ms do not drift
  SleepProgramMs(20.0);
  SetFrameStepMs(200.0);
  EXPECT_NEAR(timer.ElapsedMs() - atChange, 1020.0, 1e-3);  // no jump at the change, pauses kept
  AdvanceFrameClock();
  EXPECT_NEAR(timer.ElapsedMs() - atChange, 1220.0, 1e-3);
  SetFrameStepMs(0.0);  // ignored
  AdvanceFrameClock();
  EXPECT_NEAR(timer.ElapsedMs() - atChange, 1420.0, 1e-3);
  SetClockForTesting(1.0, 0.0);
}

TEST(ProgramClock, TimeScaleSpeedsUpRealTime) {
  SetClockForTesting(50.0, 0.0);
  FrameTimer timer;
  struct timespec pause {
    0, 20 * 1000000
  };
  nanosleep(&pause, nullptr);
  EXPECT_GE(timer.ElapsedMs(), 50.0 * 20.0 * 0.9);
  SetClockForTesting(1.0, 0.0);
}

// A pause moves the fixed-step clock on by its length without sleeping, so a paused frame lasts as long on
// every machine; on the real clock it sleeps its length divided by the time scale.
TEST(ProgramClock, SleepFollowsTheFixedStepAndTheTimeScale) {
  SetClockForTesting(1.0, 20.0);
  FrameTimer fixed;
  SleepProgramMs(4000.0);
  EXPECT_NEAR(fixed.ElapsedMs(), 4000.0, 1e-3);
  AdvanceFrameClock();
  EXPECT_NEAR(fixed.ElapsedMs(), 4020.0, 1e-3);
  SleepProgramMs(-5.0);  // nothing to wait for
  EXPECT_NEAR(fixed.ElapsedMs(), 4020.0, 1e-3);

  SetClockForTesting(100.0, 0.0);
  FrameTimer scaled;
  auto start = std::chrono::steady_clock::now();
  SleepProgramMs(2000.0);
  const double realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(scaled.ElapsedMs(), 2000.0 * 0.95);
  EXPECT_GE(realMs, 20.0 * 0.95);
  SetClockForTesting(1.0, 0.0);
}

TEST(DataPath, FoldsSeparatorsAndTheFolderName) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"data\\logocol.jpg", "Data/logocol.jpg"},
      {"Data/fall.mp3", "Data/fall.mp3"},
      {"data/init.xm", "Data/init.xm"},
      {"DATA\\data", "Data/data"},
      {"database/x", "database/x"},
      {"results.htm", "results.htm"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDataPath(c.in), c.out) << c.in;
}

}  // namespace
