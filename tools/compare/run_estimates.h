#pragma once
// The figures talvora-compare compares, each of one run with its bootstrap replicates.
//   average FPS   1000 · n / the sum of the n measured frame times (the results page divides by the
//                 measuring window instead and truncates; the two agree to within a frame per second)
//   1% low FPS    as the run log reports it (bench/frame_time_figures.h)
//   final score   the results' score arithmetic (bench/scores.h) of the summary's lowest, average and
//                 highest rates; in a replicate each scene's three rates are scaled by its replicate's
//                 average over its own, since the lowest and highest cannot be resampled from frame times.
#include <cstdint>
#include <optional>
#include <span>

#include "tools/compare/change_interval.h"
#include "tools/compare/run_folder.h"

constexpr int BootstrapReplicates = 2000;

double AverageFps(std::span<const float> frameMs);

struct FrameFigureEstimates {
  size_t blockLength = 1;
  RunEstimate averageFps, low1PercentFps;
};

// `frameMs` not empty. The same seed gives the same replicates.
FrameFigureEstimates EstimateFrameFigures(std::span<const float> frameMs, uint64_t seed,
                                          int replicates = BootstrapReplicates);

// The run's final score and its replicates from its scenes' estimates (one per scene of run.scenes, each
// with the same replicate count); nothing when the run has no score (a category had no scene).
std::optional<RunEstimate> EstimateScore(const RunFolder& run, std::span<const FrameFigureEstimates> scenes);
