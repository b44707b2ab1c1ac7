#pragma once
// How far a captured frame is from its reference. Two figures, because each misses what the other sees:
// - structure: the structural similarity (SSIM) of the two pictures' luminance, 11 x 11 Gaussian windows
//   (sigma 1.5), the usual constants, averaged over each cell of a 4 x 3 grid; the figure is the worst
//   cell. 1 for equal pictures, lower as edges, textures and layers differ. It hardly sees a change of
//   colour that keeps the light and dark where they were.
// - colour: the pictures cut into 8 x 6 cells; in each cell the mean of each channel; the figure is the
//   largest difference of a channel mean over all cells (0..255). A texture of another colour, or a
//   missing additive glow, moves it even where the structure stays.
#include "tools/validate/picture.h"

struct Comparison {
  double structure = 0.0;
  double colour = 0.0;
};

// Both pictures of the same size.
Comparison ComparePictures(const Picture& captured, const Picture& reference);

// The thresholds, chosen from measurements. A run in the validator's own mode (32-bit colour) gives the
// same pixels with the software rasteriser on one or two threads and on a 24- or 16-bit display, so its
// bounds are tight, with room for another processor's rounding; a swapped texture, a layer not drawn or an
// inverted relief falls outside them. A run asking for 16-bit colour quantises every blending pass: its
// frames stray from the 32-bit references as far as a subtle fault does, so only coarse faults (a missing
// layer, a wrong texture) can be caught there.
struct Thresholds {
  double minimumStructure;
  double maximumColour;
};
constexpr Thresholds FullColourThresholds{0.95, 6.0};
constexpr Thresholds SixteenBitThresholds{0.78, 26.0};
inline bool Passes(const Comparison& c, const Thresholds& t) {
  return c.structure >= t.minimumStructure && c.colour <= t.maximumColour;
}

// Where they differ: each channel's absolute difference, times four, so small differences show.
Picture DifferencePicture(const Picture& a, const Picture& b);
