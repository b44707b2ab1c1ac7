#pragma once
// Private to the CRYPT scene: what its two halves share. crypt.cpp holds the set-up, clock, camera, end room
// and fades; crypt_corridor.cpp the floor, torches, flames, dust and star glow. No other scene includes this.
#include <GL/glu.h>

#include "render/gl_maths.h"
#include "render/quads.h"
#include "scenes/scene_kit.h"

namespace crypt_scene {

// The clock and camera of one frame.
struct CryptView {
  float cryptTime = 0.0f;  // negative and falling: T = -cryptTime
  float advance = 0.0f;    // the walk along the corridor
  float camPitch = 0.0f;   // base angles, applied times 5 (degrees)
  float camYaw = 0.0f;
  float camRoll = 0.0f;
  float speedFactor = 1.0f;  // frame-rate compensation of the dust and the lamp
  bool fadeToWhite = false;
  float T() const { return -cryptTime; }
};

// The camera time line: advance, the three angles and the fade flag at scene time T. Values a row keeps
// stay as the previous frame left them.
void UpdateCryptCamera(CryptView& view);

// The lamp's bright core fades out while the lamp passes behind the structures above the plate and back in
// below them. x, y: the lamp position in the plate's frame.
float NextLampVisibility(float visibility, float x, float y, float speedFactor);

// The emboss shift of a plate vertex q toward the light l, along the texture directions s and t; written
// into q's x and y. Never more than 0.01 in either.
void ComputeEmbossOffset(float q[3], const float l[4], const float s[3], const float t[3]);

// The plate's emboss, in the plate's frame, drawn around its surroundings: first the height (h/2), then the
// lamp's light (the inverted height shifted toward the lamp l, added) and the colour (multiplied in).
void DrawReliefHeight();
void DrawReliefLight(const float l[4]);

// Identity, then the camera of this frame.
void ApplyCryptCamera(const CryptView& view);

enum class CryptTexture { Star, Esaflr, Rusty3, Noise1, LightMask, Text, Spot, EnvMap, Sh1, Floor1, Mamor, Count };
void BindCryptTexture(CryptTexture texture);
GLUquadric* CryptQuadric();

// The corridor half (crypt_corridor.cpp).
void ResetDust();          // dust count and fade back to their start
void CreateFlames();       // the ten torches' flame records
void SeedParticles();      // dust and flames from Rand(), every torch back to stage 0
void SetLargeDustGlows();  // the two big glows of T = 30 to 45
void FreeFlames();
int TorchStage(int torch);
void DrawCorridorFloor(const CryptView& view);
void DrawTorches(const CryptView& view);
void DrawDust(const CryptView& view);
void DrawStarGlow(const CryptView& view);

}  // namespace crypt_scene
