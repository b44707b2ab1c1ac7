#pragma once
// Private to the WATER scene: the arithmetic of its sea, clock and time line, kept apart from the GL calls
// so it can be checked on its own, and what its files share. water_field.cpp holds the arithmetic,
// water.cpp the set-up, clock, sea, sky, horizon band and veils, water_sprites.cpp the glints, sun and jet.
// No other scene includes this.
#include <cstdint>

namespace water_scene {

// The sea's height field: 64 x 64 points, [x][y], x across the flight and y along it.
constexpr int FieldSize = 64;
struct HeightField {
  int32_t phase[FieldSize][FieldSize];   // radians, whole numbers 0..4
  uint32_t speed[FieldSize][FieldSize];  // radians per time unit, whole numbers 0..10
  float height[FieldSize][FieldSize];
};

// Fills phase and speed from `draw` (the program's Rand in the scene): rows x = 0..63, in each row columns
// y = 0..62, one draw for the phase and then one for the speed. Column 63 repeats column 0, so the field is
// periodic along y and one patch joins the next without a seam.
void SeedHeightField(HeightField& field, int (*draw)());

// Every height for the phase time t: sin(speed t + phase) x 0.025.
void UpdateHeights(HeightField& field, float t);

// The two sea patches, each 63 long, leapfrog each other ahead of the camera: each time the camera travel
// F passes another multiple of 64, the patch behind moves 126 forward, A on odd steps and B on even ones.
struct Leapfrog {
  unsigned a = 0;  // patch A covers y from 126 a to 126 a + 63
  unsigned b = 0;  // patch B covers y from 126 b + 63 to 126 b + 126
  int next = 1;    // the step the next multiple of 64 takes
  // Takes every step up to int(F) / 64.
  void Follow(float F);
};

// The scene clock (ms): twice GlobalTimer's ms in benchmark mode (the time line runs twice as fast), else
// the stream's position.
int32_t ClockFromTimerMs(double timerMs);

// The phase time for ms of the clock since the phase's offset: (ms) / 2500 - 0.3.
float PhaseTime(int32_t elapsedMs);

// Whether a phase's time line has run out at phase time t: phase 0 after 9.45, phase 1 after 5.95, phase 2
// (the end of the scene) after 5.
bool PhaseOver(int phase, float t);

// The phases and their switches. A phase's end is noticed at the end of a frame (Advance), and the switch
// itself (a new offset, the patches back at the start) is taken at the top of the next frame (TakeSwitch),
// so a new phase starts one frame after it is set.
struct PhaseTimeline {
  int phase = 0;
  int pending = 2;  // switches still to take; the scene can end only when none is left
  // True when this frame begins a new phase: its switch is taken.
  bool TakeSwitch();
  // End of frame at phase time t: moves on to the next phase when the current one has run out; true when
  // the scene's time line has ended.
  bool Advance(float t);
};

// The camera's travel along the sea in `phase`, ms of the clock after the phase's offset, t the phase time:
// phase 0 accelerates from 66, phases 1 and 2 fly at a steady speed from 15, and phase 2 slows from t = 3.
float CameraTravel(int phase, int32_t elapsedMs, float t);
// The sky's tilt in degrees for the travel F.
float SkyTilt(float F);
// The jet's path parameter for the travel F; the jet is on screen while it lies in (-6, 3).
float JetPath(float F);
bool JetOnScreen(float p);

// The veil over the whole picture at the end of the frame: whether it is drawn, whether it darkens (the
// fade from black at the start of phase 0) or adds white (every flash), and its alpha.
struct Veil {
  bool drawn = false;
  bool darkens = false;
  float alpha = 0.0f;
};
Veil VeilAt(int phase, float t);

// A puff of the jet's exhaust plume.
struct SmokeParticle {
  float size;
  float speed;
  float distance;
  float unused;  // drawn like the others, read by nothing
  float brightness;
  float alpha;
};
void SeedSmoke(SmokeParticle& smoke);

// A glint of the sun on the sea.
struct GlintParticle {
  float size;
  float spinRate;
  int32_t birthMs;  // the scene clock at its birth
  float spread;
  float brightness;
  float opacity;
};
void SeedGlint(GlintParticle& glint, int32_t clockMs);
// The glint's angle w through its one period: 50 x spin rate x its age in seconds of real time (the clock
// runs at twice real time in benchmark mode). Past 6.283 the glint is reborn.
float GlintAngle(const GlintParticle& glint, int32_t clockMs, bool benchmark);
constexpr float GlintPeriod = 6.283f;

// water_sprites.cpp: the glints, the sun and the jet group, drawn with the state they describe.
constexpr int SmokeCount = 50;
constexpr int GlintCount = 250;
constexpr int ReflectionCount = 25;
void SeedSprites(int32_t clockMs);
void DrawGlints(int phase, int32_t clockMs, bool benchmark);
void DrawSun(int phase, float t, int32_t elapsedMs);
void DrawJetGroup(float p);

// The scene's pictures, in loading order.
enum WaterTexture {
  Flare,
  SeaNight,
  SkyNight,
  SeaDay,
  SkyDay,
  SeaSunset,
  SkySunset,
  SoftBlob,
  SunDisc,
  Moon,
  Jet,
  JetMask,
  ExhaustBlob,
  EngineGlow,
  TrailWhite,
  TrailLeft,
  TrailRight,
  HorizonBand,
  WaterTextureCount
};
void BindWaterTexture(WaterTexture texture);

}  // namespace water_scene
