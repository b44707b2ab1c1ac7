/*
 * Reduces a scene's measured frames to GPU figures in one pass. Frames with a GPU time feed the
 * time percentiles and the busy ratio, and frames with counters feed the per-frame means and the
 * throughput, each over its own frame count and frame time.
 */
#include "bench/gpu_figures.h"

#include <algorithm>
#include <vector>

#include "bench/frame_time_figures.h"

GpuSceneFigures FigureGpuFrames(std::span<const FrameRecord> measured, double windowPixels) {
  GpuSceneFigures figures;
  std::vector<float> gpuMs;
  double timedFrameMs = 0, countedFrameMs = 0, primitives = 0, clippingOutput = 0, fragments = 0;
  for (const FrameRecord& frame : measured) {
    if (frame.gpu.timed) {
      gpuMs.push_back(frame.gpu.ms);
      // Frame time is summed only over timed frames, so busy compares like with like.
      timedFrameMs += frame.frameMs;
    }
    if (frame.gpu.counted) {
      ++figures.countedFrames;
      countedFrameMs += frame.frameMs;
      primitives += double(frame.gpu.primitives);
      clippingOutput += double(frame.gpu.clippingOutput);
      fragments += double(frame.gpu.fragments);
    }
  }
  figures.timedFrames = gpuMs.size();
  if (!gpuMs.empty()) {
    double sum = 0;
    for (float ms : gpuMs) sum += ms;
    // The sum is taken before sorting; the sort only serves the nearest-rank percentiles.
    std::sort(gpuMs.begin(), gpuMs.end());
    figures.p50Ms = NearestRankPercentile(gpuMs, 500);
    figures.p99Ms = NearestRankPercentile(gpuMs, 990);
    figures.meanMs = sum / double(gpuMs.size());
    figures.busy = timedFrameMs > 0 ? sum / timedFrameMs : 0;
  }
  if (figures.countedFrames) {
    const double n = double(figures.countedFrames);
    figures.primitivesPerFrame = primitives / n;
    figures.clippingOutputPerFrame = clippingOutput / n;
    figures.fragmentsPerFrame = fragments / n;
    // Example: 2,073,600 fragments per frame in a 1920×1080 window (2,073,600 pixels) gives
    // overdraw 1.
    figures.overdraw = windowPixels > 0 ? figures.fragmentsPerFrame / windowPixels : 0;
    const double seconds = countedFrameMs / 1000;
    // Throughput divides by the counted frames' total time: 3e6 primitives over 0.5 s gives 6
    // Mprimitives/s.
    figures.mprimitivesPerS = seconds > 0 ? primitives / seconds / 1e6 : 0;
    figures.mpixelsPerS = seconds > 0 ? fragments / seconds / 1e6 : 0;
  }
  return figures;
}
