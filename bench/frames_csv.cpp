#include "bench/frames_csv.h"

#include <cstdio>

std::string FramesCsv(std::span<const FrameRecord> frames) {
  std::string csv = "scene,frame,clock_ms,frame_ms,counted\n";
  csv.reserve(csv.size() + frames.size() * 32);
  int indexInScene[256] = {};
  char row[96];
  for (const FrameRecord& frame : frames) {
    const int n = std::snprintf(row, sizeof row, "%d,%d,%.3f,%.3f,%d\n", frame.scene, indexInScene[frame.scene]++,
                                frame.clockMs, double(frame.frameMs), frame.counted ? 1 : 0);
    csv.append(row, size_t(n));
  }
  return csv;
}
