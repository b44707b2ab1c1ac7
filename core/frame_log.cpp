#include "core/frame_log.h"

#include "core/clock.h"

FrameLog RunFrameLog;

void FrameLog::Start(size_t capacityFrames, uint64_t clockNs) {
  // Reserved, not filled: the pages come to the process as frames are written to them, a page every few
  // hundred frames, so an hour's room costs a short run nothing.
  std::vector<FrameRecord>().swap(records);
  records.reserve(capacityFrames);
  capacity = capacityFrames;
  dropped = 0;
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
    if (records.size() < capacity)  // within the reserved room: never reallocates
      records.push_back({double(clockNs - startNs) / 1e6, float(double(clockNs - lastSwapNs) / 1e6), markedScene,
                         markedCounted, {}});
    else
      ++dropped;
  }
  lastSwapNs = clockNs;
}

void FrameLog::SetGpuFigures(size_t row, const GpuFrameFigures& figures) {
  if (row < records.size()) records[row].gpu = figures;
}

void StartRunFrameLog(size_t capacity) { RunFrameLog.Start(capacity, ProgramClockNs()); }

void NoteFrameSwapped() {
  if (RunFrameLog.Started()) RunFrameLog.NoteSwap(ProgramClockNs());
}
