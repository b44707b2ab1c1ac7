#pragma once
// Private to the SKY scene: what its files share. sky_timeline.cpp holds the arithmetic of the time line
// (kept apart from GL so it can be checked on its own), sky_layers.cpp the drawing of the dusk, night and
// common steps, sky.cpp the set-up, clock, veils, thunder and hand-over. No other scene includes this.
#include <cstdint>

namespace sky_scene {

// The scene's seventeen pictures, in loading order.
enum SkyTexture {
  Clouds,
  SkyLayer,
  White,
  Moon,
  Stars,
  MoonMask,
  Spread,  // loaded, never drawn
  Circle,
  CircleEmpty,
  CircleFill,
  Noise,
  Profile,
  DistantLight,
  Land,
  StarSprite,
  Credits,
  CreditsShadow,
  SkyTextureCount
};

// ---- Clock and time line ----

constexpr float Start = -0.075f;
constexpr float End = 4.75f;
constexpr float FadeStart = 4.25f;
constexpr float NightStart = 1.5f;

// Scene time from the ms since the offset: 45 s a unit of music, 15 s of the timer when benchmarking.
float SkyTime(double elapsedMs, bool benchmark);

// The white flash over the opening (t < 0.075): rising from 0 at the first frame to 1 at t = 0.
float FlashAlpha(float t);
// The fade to black from t = 4.25: 0 there, 1 at t = 4.75.
float FadeAlpha(float t);

// Dusk-phase events.
bool FirstShootingStar(float t);   // -0.007 < t - 0.5 < 0.053
bool SecondShootingStar(float t);  // 0.05 < t < 0.08
bool SunShown(float t);            // t < 1.1
bool FlareChainShown(float t);     // 3 t < 3.1415
bool GlowPulseShown(float t);      // 0.8 < t < 1.115
// The four short windows in which the sky layer flickers with lightning.
bool LightningFlicker(float t);
// The sky layer's alpha while it does not flicker: 128, fading to 0 from t = 1.2 to 1.5.
int DuskSkyAlpha(float t);

// Night-phase strengths: the star layer (50 at t = 1.5, 255 from t = 2) and the noise over it (0 to 192).
int NightStarAlpha(float t);
int NightNoiseAlpha(float t);

// The moon's centre: it rises from the right along an ellipse, at z = -5.
struct Point3 {
  float x, y, z;
};
Point3 MoonPosition(float t);
// The moon's alpha byte in the dusk phase: (t - 0.35) x 148, 0 before t = 0.35.
int DuskMoonAlpha(float t);

// The landscape's grey: 192 falling to 4 by t = 3.9, then 4.
int LandscapeGrey(float t);

// Where the credits strip starts in its texture (T at the top row); it moves down the texture as t grows,
// so the credits scroll up. The strip spans CreditsSpan of the texture.
float CreditsStart(float t);
constexpr float CreditsSpan = 0.9f;
// The texture T of the strip's four rows (top to bottom on screen) for start u and span d: clear at the
// ends, full between 0.025 d and 0.475 d.
void CreditsRows(float u, float d, float rows[4]);

// ---- Horizon colour and star visibility ----

struct HorizonColour {
  float r = 1.0f, g = 0.8f, b = 0.5f;
};
// Cools after t = 0.75; each channel stops at the first value at or below 0.2 it takes.
void CoolHorizon(HorizonColour& c, float t);
// The visibility w of stars, strokes and sparks: t - 0.5 while 0.5 < t < 1.5, else as it was.
float NextStarVisibility(float w, float t);

// ---- Stars and sparks ----

struct SkyStar {
  float x = 0;       // -6 .. 6
  float depth = 0;   // 0 .. 5
  float spark = 0;   // the spark's place on its arc, -0.22 .. 0.22 when seeded
  float size = 0;    // 0.5 .. 5.5
  float phase = 0;   // twinkle phase
  float speed = 0;   // the spark's drift speed
  int32_t grey = 0;  // 128 .. 255
  int32_t alphaBase = 0;
  int32_t birthMs = 0;
};
constexpr int StarCount = 150;
constexpr int SparkCount = 30;

// Draws x, depth, size, twinkle phase, speed, spark place and grey, in that order.
SkyStar SeedStar(int (*rand)());
// A star sprite's alpha byte: twinkling with i t + phase, growing with w squared.
int StarAlpha(const SkyStar& s, int i, float t, float w);

// One spark's colour and alpha this frame, taken before it moves.
struct SparkLook {
  int r, g, b, a;
};
// Spark i (odd ones drift left from 0.22, even ones right from -0.25) at `nowMs`: returns how it looks at
// its current place, then moves it, or respawns it (new speed from rand(), birth = now) once it has left
// the arc. f = age / 250000.
SparkLook StepSpark(SkyStar& s, int i, int32_t nowMs, float w, int (*rand)());
// The spark's height on its shallow arc.
inline float SparkHeight(float p) { return 0.3f * p * p; }

// ---- Drawing (sky_layers.cpp) ----

struct SkyFrame {
  float t;
  float w;
  HorizonColour horizon;
  unsigned tailTexture;  // the shooting stars' and strokes' BMP texture
  bool credits;          // demo mode: the credits strip is drawn
};
// The seventeen pictures (false when any fell back to the checker), and their deletion.
bool LoadSkyTextures();
void DeleteSkyTextures();
void BindSkyTexture(SkyTexture texture);
void DrawDuskPhase(const SkyFrame& f);
void DrawNightPhase(const SkyFrame& f);
// C1 to C9; the horizon colour and w (C10) are the caller's.
void DrawCommonSteps(const SkyFrame& f, SkyStar stars[StarCount], int32_t nowMs);

}  // namespace sky_scene
