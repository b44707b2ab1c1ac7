#pragma once
// The circular block bootstrap of a series of frame times. Consecutive frames are alike (a heavy stretch of
// a scene makes many slow frames in a row), so a resample is built of blocks of consecutive frames, the
// series wrapped around at its end, long enough to keep that likeness; resampling single frames would
// treat them as independent and make the interval of a figure far too narrow.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

// The block length for the series' mean: the automatic choice of Politis and White (2004, with the
// correction of Patton, Politis and White 2009) for the circular block bootstrap, from the series'
// autocovariances. 1 for independent frames, longer the longer the likeness lasts; at most a third of n.
size_t ChooseBlockLength(std::span<const float> series);

// Fills `resample` (resized to the series' length) with blocks of `blockLength` frames, each starting at a
// uniformly chosen frame and wrapping around the end.
void ResampleBlocks(std::span<const float> series, size_t blockLength, std::mt19937_64& random,
                    std::vector<float>& resample);
