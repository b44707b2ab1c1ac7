#pragma once
// The benchmark's frame log: one record per swapped scene frame, kept in a buffer allocated before the
// first frame so that recording costs the frame loop a clock read and a store, never an allocation. The
// files made from it are written after the last frame (bench/run_log.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct FrameRecord {
  double clockMs;  // program clock at the frame's swap, since the log started
  float frameMs;   // from the previous swap (of any frame: a title card's too) to this one
  uint8_t scene;   // scene number, 1..12
  bool counted;    // the overlay counted it into the scene's measurement
};

class FrameLog {
 public:
  // Allocates room for `capacity` frames and starts the clock at `clockNs`; drops what was recorded.
  void Start(size_t capacity, uint64_t clockNs);
  bool Started() const { return !records.empty(); }

  // The frame about to be swapped was drawn by scene `sceneNumber`; `counted` as the overlay decided.
  void MarkSceneFrame(int sceneNumber, bool counted);
  // Every buffer swap: a marked frame is recorded, any other swap (loading screen, title card) only
  // restarts the frame time.
  void NoteSwap(uint64_t clockNs);

  std::span<const FrameRecord> Recorded() const { return {records.data(), used}; }
  // Scene frames that came after the buffer was full: counted, not kept.
  size_t NotRecorded() const { return dropped; }

 private:
  std::vector<FrameRecord> records;
  size_t used = 0;
  size_t dropped = 0;
  uint64_t startNs = 0;
  uint64_t lastSwapNs = 0;
  bool marked = false;
  uint8_t markedScene = 0;
  bool markedCounted = false;
};

// The run's log, read from the program clock (core/clock.h). Until StartRunFrameLog nothing is recorded.
extern FrameLog RunFrameLog;
void StartRunFrameLog(size_t capacity);
void NoteFrameSwapped();
