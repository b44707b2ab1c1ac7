#include "core/frame_log.h"

#include "core/clock.h"

FrameLog RunFrameLog;

void FrameLog::Start(size_t capacity, uint64_t clockNs) {
  // Zeroed now, so that the pages are the process's before the first frame and not faulted in during one.
  records.assign(capacity, FrameRecord{});
  used = dropped = 0;
  startNs = lastSwapNs = clockNs;
  marked = false;
}

void FrameLog::MarkSceneFrame(int sceneNumber, bool counted) {
  marked = true;
  markedScene = uint8_t(sceneNumber);
  markedCounted = counted;
}

void FrameLog::NoteSwap(uint64_t clockNs) {
  if (marked) {
    marked = false;
    if (used < records.size())
      records[used++] = {double(clockNs - startNs) / 1e6, float(double(clockNs - lastSwapNs) / 1e6), markedScene,
                         markedCounted};
    else
      ++dropped;
  }
  lastSwapNs = clockNs;
}

void StartRunFrameLog(size_t capacity) { RunFrameLog.Start(capacity, ProgramClockNs()); }

void NoteFrameSwapped() {
  if (RunFrameLog.Started()) RunFrameLog.NoteSwap(ProgramClockNs());
}
