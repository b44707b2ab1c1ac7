#pragma once
// What a scene asked of the graphics card, from the GPU answers of its measured frames (core/frame_log.h):
//   GPU time        p50 and p99 (nearest rank, as bench/frame_time_figures.h) and mean of the frames' times
//                   on the card
//   GPU busy        sum of GPU time / sum of frame time, over the frames with a time
//   per frame       mean primitives into the clipper, out of it, and fragment shader invocations
//   overdraw        fragments per frame / the window's pixels
//   throughput      millions of primitives and of fragments (pixels) per second of frame time
// Frames without an answer (a driver without the queries, or a ring that was full) are left out; with
// none, the figures' frame counts are 0 and the figures mean nothing.
#include <cstddef>
#include <span>

#include "core/frame_log.h"

struct GpuSceneFigures {
  size_t timedFrames = 0;
  double p50Ms = 0, p99Ms = 0, meanMs = 0;
  double busy = 0;
  size_t countedFrames = 0;
  double primitivesPerFrame = 0, clippingOutputPerFrame = 0, fragmentsPerFrame = 0;
  double overdraw = 0;
  double mprimitivesPerS = 0, mpixelsPerS = 0;
};

GpuSceneFigures FigureGpuFrames(std::span<const FrameRecord> measured, double windowPixels);
