/*
 * Writes one CSV row per frame record and numbers the frames within each scene as it goes.
 */
#include "bench/frames_csv.h"

#include <cinttypes>
#include <cstdio>

std::string FramesCsv(std::span<const FrameRecord> frames) {
  std::string csv = "scene,frame,clock_ms,frame_ms,counted,gpu_ms,primitives,fragments\n";
  csv.reserve(csv.size() + frames.size() * 56);
  // Holds the next frame index for each scene number, so indexes follow the order of the records
  // within each scene.
  int indexInScene[256] = {};
  char row[160];
  for (const FrameRecord& frame : frames) {
    int n = std::snprintf(row, sizeof row, "%d,%d,%.3f,%.3f,%d,", frame.scene, indexInScene[frame.scene]++,
                          frame.clockMs, double(frame.frameMs), frame.counted ? 1 : 0);
    // An untimed frame leaves gpu_ms empty, and the branch below supplies the comma before
    // primitives. With neither answer the row reads, for example, "3,0,1520.250,16.700,1,,,\n".
    if (frame.gpu.timed) n += std::snprintf(row + n, sizeof row - size_t(n), "%.3f", double(frame.gpu.ms));
    if (frame.gpu.counted)
      n += std::snprintf(row + n, sizeof row - size_t(n), ",%" PRIu32 ",%" PRIu64 "\n", frame.gpu.primitives,
                         frame.gpu.fragments);
    else
      n += std::snprintf(row + n, sizeof row - size_t(n), ",,\n");
    csv.append(row, size_t(n));
  }
  return csv;
}
