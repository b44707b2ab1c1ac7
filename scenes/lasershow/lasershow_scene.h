#pragma once
// Private to the LASERSHOW scene: the arithmetic of its sweeps, glows, beams, flashes and echoes, kept apart
// from the GL calls so it can be checked on its own. lasershow_timeline.cpp holds it, lasershow.cpp the
// drawing. No other scene includes this.
#include <cstdint>

namespace lasershow_scene {

// The scene's twenty pictures, in loading order.
enum LasershowTexture {
  You,
  YouGlow,
  Gotta,
  GottaGlow,
  Say,
  SayGlow,
  Yes,
  YesGlow,
  LaserLight,
  Dodecahedron,
  Flare,
  FlareGlow,
  Clouds,
  ProductName,
  ProductNameGlow,
  Another,
  AnotherGlow,
  To,
  ToGlow,
  SpareFlare,
  LasershowTextureCount
};

// ---- Clock ----

// The scene's clock in ms from a reading of the timer (benchmark) or the stream (demo): the benchmark runs
// the time line at twice the timer's speed.
int32_t ClockFromReading(double readingMs, bool benchmark);
// Scene time: one unit per half second of the clock.
float SceneTime(int32_t clockMs, int32_t offsetMs);

// ---- Word sweeps ----

constexpr int WordCount = 7;
constexpr float SweepFrom = -1.5f;
constexpr float SweepStop = 1.495f;  // a sweep freezes once it gets here; its word is gone

// A word and its fan and glow are drawn only while its sweep lies strictly inside (-1.495, 1.495).
bool SweepVisible(float s);
// How much of its word a sweep shows: rising from 0 at -1.5 to 1 at -1, 1 up to 1, falling to 0 at 1.5.
float SweepFade(float s);
// Moves the sweeps on for `elapsedMs` of scene clock: sweep 0 starts at 0 ms, sweep k at 6000 k ms but only
// once sweep k - 1 has passed 0; each runs 4000 ms per unit and freezes once it reaches 1.495.
void UpdateSweeps(float sweeps[WordCount], int32_t elapsedMs);

// The alpha bytes of a word's two glow halves for sweep s and fade f: the half lit on its left (ahead of
// the sweep line) from 128 - (s + 1) x 64, the half lit on its right (behind it) from (s + 1) x 64. Both
// are kept to 0..255: past |s| = 1 the raw values turn negative, which taken as a byte would light a
// word's fading glow nearly opaque.
struct GlowAlphas {
  int leftLit;
  int rightLit;
};
GlowAlphas GlowAlphaBytes(float s, float f);

// The grey byte a word is cut into the picture with.
int WordGrey(float f);

// A word's laser fan: from the centre, in the centre colour, to three far points at depth z, the middle
// one (height y2) in the outer colour and the two beside it (y1, y3) dark; turned about Y by `turn`
// degrees per unit of sweep.
struct LaserFan {
  float turn;
  float centre[3], outer[3];
  float y1, y2, y3, z;
};

// Where a word's picture lies: at x = drift x s, depth z, `width` wide.
struct WordPlacement {
  float drift, z, width;
};

// A word's glow: two halves, `width` wide each, meeting at x = 2.5 s (their centres width / 2 either side),
// ten layers each in `colour`, layer j at depth z + j x spread / 10.
struct GlowLayers {
  unsigned char colour[3];
  float width, z, spread;
};

// One word's block, in drawing order. The product name is larger and nearer than the others, drifts
// against the sweep and has its pictures clamped at their edges.
struct WordBlock {
  int word, glow;  // the word's picture and its glow's (texture indices)
  int sweep;       // the sweep it follows
  float dy;        // the row step taken before it, also while the word is hidden
  float h;         // the height of the word and of its glow
  LaserFan fan;
  WordPlacement placement;
  GlowLayers glowLayers;
  bool clamped = false;
};
extern const WordBlock WordBlocks[WordCount];

// The central flare's colour: each channel lights up while the words of that colour are swept.
void FlareColour(const float sweeps[WordCount], float out[3]);

// ---- Beams ----

constexpr int BeamCount = 100;
struct LaserBeam {
  int32_t birthMs;
  float width;
  float angleBase;  // degrees
  float turnX, turnY;
  float angleX, angleY;
  float red, green, blue;
  float peakAlpha;
  float alpha;
};
// A new beam born at `clockMs`: eight draws of Rand() in the order width, angle base, turns X and Y, red,
// green, blue, peak alpha; angles and alpha 0.
void SeedBeam(LaserBeam& beam, int32_t clockMs);
// After drawing: the beam turns with its age and fades in and out once over its life (2.5 s to 47 s of
// clock, by its angle base); at the end of that life it is seeded again, born now.
void AgeBeam(LaserBeam& beam, int32_t clockMs);

// ---- Veils and echoes ----

// The white flashes' alpha at scene time T: 0 outside (3.5, 6.5) and (91.5, 97.5), peaking at 1 at T = 5
// and T = 93.5.
float FlashAlpha(float T);
// How dark the fades leave the picture: 1 - T / 4 while T < 4 (fading in), (T - 102) / 6 once T > 102
// (fading out); 0 otherwise.
float FadeDarkness(float T);

// The seven words once more at the end, each for a window of scene time, four receding copies each.
// Copy i lies at depth i / 5 + depthBase - depthRate x (T - start), or, for the product name, recedes with
// the square root of the time instead.
struct EchoRow {
  int word;  // texture index
  float start, end, d;
  float y, sx, sy;
  float depthBase, depthRate;
  bool recedesBySquareRoot;
};
constexpr int EchoRowCount = 7;
extern const EchoRow EchoRows[EchoRowCount];
// The row's strength e at T, or a negative value when T is not strictly inside its window.
float EchoStrength(const EchoRow& row, float T);
// The depth of copy i (1..4) of the row at T.
float EchoDepth(const EchoRow& row, int i, float T);

}  // namespace lasershow_scene
