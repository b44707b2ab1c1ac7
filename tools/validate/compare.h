#pragma once
// How far a captured frame is from its reference. Two figures, because each misses what the other sees:
// - structure: the structural similarity (SSIM) of the two pictures' luminance without its luminance term
//   (contrast and structure alone), 11 x 11 Gaussian windows (sigma 1.5), the usual constant, averaged over
//   each cell of an 8 x 6 grid; the figure is the worst cell. 1 for equal pictures, lower as edges,
//   textures, grain and layers differ. It hardly sees a change of colour or brightness that keeps the light
//   and dark where they were.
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

// The thresholds, chosen from measurements on two conformant drivers that draw by different rules (Mesa's
// llvmpipe, which made the references, and softpipe): where they differ (edges, mipmap levels, rounding
// of blending in a buffer that is never cleared) the worst cell stays above 0.95 and the colour within
// 3, while a swapped texture, a layer not drawn, an inverted relief or missing film grain fall outside on
// both. A 16-bit colour buffer quantises every blending pass: its frames stray in colour further than a
// missing layer does, so a frame drawn into one is held only to coarse bounds. Which buffer a run got is
// read from its frame, not from the depth it asked for: a 24-bit display gives a run that asks for 16 bits
// the references' very pixels.
struct Thresholds {
  double minimumStructure;
  double maximumColour;
};
inline constexpr Thresholds FullColourThresholds{0.93, 6.0};
inline constexpr Thresholds SixteenBitThresholds{0.78, 26.0};
inline bool Passes(const Comparison& c, const Thresholds& t) {
  return c.structure >= t.minimumStructure && c.colour <= t.maximumColour;
}

// True when every pixel's red and blue are 5-bit and its green 6-bit levels widened to 8 bits, as a frame
// read back from a 16-bit buffer is.
bool DrawnInSixteenBits(const Picture& frame);
// The bounds a captured frame (at its full size) is held to.
const Thresholds& ThresholdsFor(const Picture& captured);

// Where they differ: each channel's absolute difference, times four, so small differences show.
Picture DifferencePicture(const Picture& a, const Picture& b);
