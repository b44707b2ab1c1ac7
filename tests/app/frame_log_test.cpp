#include "core/frame_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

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

// Resident pages of this process, from /proc/self/statm.
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

// The room for an hour of frames is reserved, not touched: memory comes with the frames recorded, and
// recording never moves the buffer (no allocation in the frame loop).
TEST(FrameLog, TheReservedRoomCostsMemoryOnlyAsFramesComeIn) {
  constexpr size_t Capacity = size_t(1) << 21;
  FrameLog log;
  const size_t before = ResidentBytes();
  log.Start(Capacity, 0);
  // A quarter leaves room for what a sanitizer build keeps beside the allocation; filling it costs it all.
  EXPECT_LT(ResidentBytes(), before + Capacity * sizeof(FrameRecord) / 4)
      << "reserving " << Capacity * sizeof(FrameRecord) << " bytes made them resident";

  log.MarkSceneFrame(1, true);
  log.NoteSwap(Ms);
  const FrameRecord* first = log.Recorded().data();
  for (uint64_t i = 2; i <= 100000; ++i) {
    log.MarkSceneFrame(1, true);
    log.NoteSwap(i * Ms);
  }
  EXPECT_EQ(log.Recorded().size(), 100000u);
  EXPECT_EQ(log.Recorded().data(), first);
}

// The card's answers come frames later and go to the row their frame took; a row that was never kept
// (the buffer full, or a picture that was not shown) takes nothing.
TEST(FrameLog, GpuFiguresGoToTheirFramesRow) {
  FrameLog log;
  log.Start(2, 0);
  EXPECT_EQ(log.NextRow(), 0u);
  for (int i = 1; i <= 3; ++i) {
    log.MarkSceneFrame(1, true);
    log.NoteSwap(uint64_t(i) * Ms);
  }
  EXPECT_EQ(log.NextRow(), 2u);  // full: the third frame was counted, not kept
  GpuFrameFigures figures;
  figures.timed = figures.counted = true;
  figures.ms = 2.5f;
  figures.primitives = 7;
  figures.fragments = 123;
  log.SetGpuFigures(1, figures);
  log.SetGpuFigures(2, figures);
  log.SetGpuFigures(SIZE_MAX, figures);
  ASSERT_EQ(log.Recorded().size(), 2u);
  EXPECT_FALSE(log.Recorded()[0].gpu.timed);
  EXPECT_FALSE(log.Recorded()[0].gpu.counted);
  EXPECT_TRUE(log.Recorded()[1].gpu.timed);
  EXPECT_EQ(log.Recorded()[1].gpu.primitives, 7u);
  EXPECT_EQ(log.Recorded()[1].gpu.fragments, 123u);
}

}  // namespace
