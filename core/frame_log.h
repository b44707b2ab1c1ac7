#pragma once
// The benchmark's frame log: one record per swapped scene frame, kept in a buffer reserved before the
// first frame so that recording costs the frame loop a clock read and a store, never an allocation. The
// reserved room is not touched beforehand: memory grows with the frames actually recorded. The files made
// from it are written after the last frame (bench/run_log.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What the graphics card reported of a frame's drawing (render/frame_queries.h). The answers come a few
// frames after the frame itself; a driver without the queries leaves them out.
struct GpuFrameFigures {
  uint64_t fragments = 0;          // fragment shader invocations
  float ms = 0;                    // time the card spent on the drawing
  uint32_t primitives = 0;         // primitives sent to the clipper
  uint32_t clippingOutput = 0;     // primitives out of it: fewer where some lay outside, more where split
  bool timed = false;              // `ms` holds an answer
  bool counted = false;            // the three counts hold answers
};

struct FrameRecord {
  double clockMs;  // program clock at the frame's swap, since the log started
  float frameMs;   // from the previous swap (of any frame: a title card's too) to this one
  uint8_t scene;   // scene number, 1..12
  bool counted;    // the overlay counted it into the scene's measurement
  GpuFrameFigures gpu;
};

class FrameLog {
 public:
  // Reserves room for `capacity` frames and starts the clock at `clockNs`; drops what was recorded.
  void Start(size_t capacity, uint64_t clockNs);
  bool Started() const { return capacity > 0; }

  // The frame about to be swapped was drawn by scene `sceneNumber`; `counted` as the overlay decided.
  void MarkSceneFrame(int sceneNumber, bool counted);
  // Every buffer swap: a marked frame is recorded, any other swap (loading screen, title card) only
  // restarts the frame time.
  void NoteSwap(uint64_t clockNs);

  // The row the next recorded frame takes (one that is never kept when the buffer is full).
  size_t NextRow() const { return records.size(); }
  // The card's answer for a frame recorded earlier; rows not kept are ignored.
  void SetGpuFigures(size_t row, const GpuFrameFigures& figures);

  std::span<const FrameRecord> Recorded() const { return records; }
  // Scene frames that came after the buffer was full: counted, not kept.
  size_t NotRecorded() const { return dropped; }

 private:
  std::vector<FrameRecord> records;
  size_t capacity = 0;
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
