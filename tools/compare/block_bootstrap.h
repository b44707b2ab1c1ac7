#pragma once
// The circular block bootstrap of a series of frame times. Consecutive frames are alike (a heavy stretch of
// a scene makes many slow frames in a row), so a resample is built of blocks of consecutive frames, the
// series wrapped around at its end, long enough to keep that likeness; resampling single frames would
// treat them as independent and make the interval of a figure far too narrow.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

struct BlockChoice {
  // The block length: twice the automatic choice of Politis and White (2004, with the correction of Patton,
  // Politis and White 2009) for the circular block bootstrap of a mean, from the series' autocovariances.
  // 1 for independent frames, longer the longer the likeness lasts; at most a third of n.
  size_t length = 1;
  // By how much to widen the replicates' spread about the figure (at least 1). Blocks of length b give the
  // mean a variance of sum over |k| < b of (1 - |k| / b) R(k), which falls short of the long-run variance
  // sum R(k) (taken with the flat-top window) when frames stay alike over many frames; left alone, intervals
  // of correlated frames come out a few percent too narrow and "no difference" is missed more often than 5%.
  double widening = 1;
};
BlockChoice ChooseBlocks(std::span<const float> series);

// Fills `resample` (resized to the series' length) with blocks of `blockLength` frames, each starting at a
// uniformly chosen frame and wrapping around the end.
void ResampleBlocks(std::span<const float> series, size_t blockLength, std::mt19937_64& random,
                    std::vector<float>& resample);
