#include "core/frame_log.h"

#include <gtest/gtest.h>

namespace {

constexpr uint64_t Ms = 1000000;  // ns

TEST(FrameLog, RecordsMarkedFramesWithTheTimeSinceTheLastSwapOfAnyFrame) {
  FrameLog log;
  log.Start(16, 1000 * Ms);
  log.NoteSwap(1005 * Ms);  // loading screen: not a scene frame
  log.MarkSceneFrame(1, false);
  log.NoteSwap(1012 * Ms);
  log.MarkSceneFrame(1, true);
  log.NoteSwap(1030 * Ms);
  log.NoteSwap(1040 * Ms);  // a title card's frames
  log.NoteSwap(1050 * Ms);
  log.MarkSceneFrame(4, true);
  log.NoteSwap(1058 * Ms);  // the next scene's first frame runs from the card's last swap

  const auto frames = log.Recorded();
  ASSERT_EQ(frames.size(), 3u);
  struct Expected {
    double clockMs;
    float frameMs;
    int scene;
    bool counted;
  } expected[] = {{12, 7, 1, false}, {30, 18, 1, true}, {58, 8, 4, true}};
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(frames[i].clockMs, expected[i].clockMs);
    EXPECT_FLOAT_EQ(frames[i].frameMs, expected[i].frameMs);
    EXPECT_EQ(frames[i].scene, expected[i].scene);
    EXPECT_EQ(frames[i].counted, expected[i].counted);
  }
  EXPECT_EQ(log.NotRecorded(), 0u);
}

TEST(FrameLog, AFullBufferCountsWhatItCannotKeep) {
  FrameLog log;
  log.Start(2, 0);
  for (int i = 1; i <= 5; ++i) {
    log.MarkSceneFrame(2, true);
    log.NoteSwap(uint64_t(i) * 10 * Ms);
  }
  ASSERT_EQ(log.Recorded().size(), 2u);
  EXPECT_DOUBLE_EQ(log.Recorded()[1].clockMs, 20);
  EXPECT_EQ(log.NotRecorded(), 3u);

  log.Start(4, 100 * Ms);  // a new start forgets the old run
  EXPECT_TRUE(log.Recorded().empty());
  EXPECT_EQ(log.NotRecorded(), 0u);
}

TEST(FrameLog, NothingIsRecordedBeforeItStarts) {
  FrameLog log;
  log.MarkSceneFrame(1, true);
  log.NoteSwap(5 * Ms);
  EXPECT_FALSE(log.Started());
  EXPECT_TRUE(log.Recorded().empty());
}

}  // namespace
