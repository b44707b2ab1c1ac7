// WATER's sprites: the cluster of glints with its reflection streak on the water, the sun (the moon in the
// first phase), and the jet with its trails, exhaust plume, engine glow and shadow.
#include <GL/gl.h>

#include <cmath>

#include "core/random.h"
#include "render/quads.h"
#include "scenes/water/water_scene.h"

namespace water_scene {

namespace {

SmokeParticle smoke[SmokeCount];
GlintParticle glints[GlintCount];

// The trails flicker at frame rate: each alpha steps down every frame and jumps back to 1 below its floor;
// while negative the trail is not seen.
struct Flicker {
  float alpha;
  float step;
  float floor;
  void Next() {
    alpha -= step;
    if (alpha < floor) alpha = 1.0f;
  }
};
Flicker whiteTrail{1.0f, 0.05f, 0.0f};
Flicker leftTrail{0.5f, 0.25f, -2.0f};
Flicker rightTrail{0.25f, 0.1f, -1.5f};

struct Anchor {
  float x, y, z;
};
// Where the glint cluster and its reflection streak hang in each phase, on a plane 1 in front of the eye.
constexpr Anchor GlintAnchor[3] = {{0.23f, -0.06f, -1.0f}, {0.07f, -0.07f, -1.0f}, {0.325f, -0.08f, -1.0f}};
constexpr Anchor ReflectionAnchor[3] = {{0.42f, -0.25f, -1.0f}, {0.12f, -0.22f, -1.0f}, {0.6f, -0.2f, -1.0f}};
constexpr float GlintSpreadDivisor = 10.0f;

void TranslateTo(const Anchor& anchor) { glTranslatef(anchor.x, anchor.y, anchor.z); }

// The lower quarters of the cluster hang a little lower, relative to each glint's spread.
float GlintDrop(int i, float spread) {
  if (i > 187.5f) return spread / 3.0f;
  if (i > 125.0f) return spread / 4.0f;
  if (i > 62.5f) return spread / 5.0f;
  return spread / 6.0f;
}

void SetGlintColour(int phase, const GlintParticle& glint, float w) {
  const float b = glint.brightness;
  const float alpha = glint.spread * glint.opacity * (1.0f - std::cos(w));
  if (phase == 0) glColor4f(b / 4.0f, b / 2.0f, b, 0.5f * alpha);
  if (phase == 1) glColor4f(b, b, b / 2.0f, 0.5f * alpha);
  if (phase == 2) glColor4f(b / 4.0f, b / 2.0f, b, alpha);
}

void DrawReflection(int phase, int i, const GlintParticle& glint, float w) {
  glLoadIdentity();
  TranslateTo(ReflectionAnchor[phase]);
  glTranslatef(0.0f, -(float(i) / 25.0f) / 1.5f, -1.0f);
  if (phase == 1)
    glColor4f(1.0f, 1.0f, 0.5f, 0.5f);
  else
    glColor4f(0.25f, 0.75f, 1.0f, 0.25f);
  const float side = i % 2 == 0 ? glint.spread / 30.0f : -glint.spread / 30.0f;
  glTranslatef(float(i) / 250.0f + side, 0.0f, 0.0f);
  DrawQuad((1.0f - std::cos(w)) * glint.size * glint.spread / 1.5f + 0.015f);
}

// The placement every part of the jet group starts from, along the path p.
void PlaceOnJetPath(float x0, float y0, float p) {
  glLoadIdentity();
  glTranslatef(x0, y0, -5.0f);
  glScalef(2.0f, 1.25f, 1.0f);
  glRotatef(-45.0f, 0.0f, 0.0f, 1.0f);
  glTranslatef(2.0f * std::cos(p), 0.5f * std::sin(p), -1.5f * p);
}

void DrawJetPass(GLenum source, GLenum destination, WaterTexture picture) {
  glBlendFunc(source, destination);
  BindWaterTexture(picture);
  DrawQuad(1.0f);
}

void DrawJet(float p) {
  PlaceOnJetPath(-4.0f, 1.0f, p);
  glRotatef(15.0f * p + 45.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_BLEND);
  DrawJetPass(GL_DST_COLOR, GL_ZERO, JetMask);  // a dark cut-out where the jet goes
  DrawJetPass(GL_ONE, GL_ONE, Jet);             // the jet added into it
  glColor4f(1.0f, 1.0f, 1.0f, whiteTrail.alpha);
  DrawJetPass(GL_SRC_ALPHA, GL_ONE, TrailWhite);
  whiteTrail.Next();
  glColor4f(0.1f, 0.75f, 0.25f, leftTrail.alpha);
  BindWaterTexture(TrailLeft);
  DrawQuad(1.0f);
  leftTrail.Next();
  glColor4f(1.0f, 0.25f, 0.25f, rightTrail.alpha);
  BindWaterTexture(TrailRight);
  DrawQuad(1.0f);
  rightTrail.Next();
}

void DrawPlume(float p) {
  PlaceOnJetPath(p >= 0.0f ? p / 11.0f - 4.075f : -4.075f, 0.8f, p);
  glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(20.0f * p + 20.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(p >= 0.0f ? 12.5f * p - 5.0f : -5.0f, 0.0f, 1.0f, 0.0f);
  for (SmokeParticle& puff : smoke) {
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, puff.distance / 25.0f);
    glColor4f(puff.brightness, puff.brightness / 2.0f, puff.brightness / 4.0f, puff.alpha);
    glRotatef(-5.0f - 8.0f * p, 0.0f, 1.0f, 0.0f);
    glRotatef(-20.0f - 20.0f * p, 1.0f, 0.0f, 0.0f);
    glScalef(0.35f, 0.5f, 1.0f);
    DrawQuad(puff.size / 2.0f);
    puff.alpha -= 0.15f;
    puff.distance += 5.0f * puff.speed;
    if (puff.alpha < 0.0f || puff.size < 0.0f) SeedSmoke(puff);
    glPopMatrix();
  }
  glPushMatrix();
  glColor4f(1.0f, 1.0f, 1.0f, 0.25f + RandomUnit(0.0005f));
  glRotatef(20.0f * p + 20.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(p >= 0.0f ? 5.0f - 12.5f * p : 5.0f, 0.0f, 1.0f, 0.0f);
  glRotatef(-20.0f - 20.0f * p, 1.0f, 0.0f, 0.0f);
  BindWaterTexture(EngineGlow);
  glScalef(0.35f, 0.7f, 1.0f);
  glRotatef(-50.0f * p, 0.0f, 0.0f, 1.0f);
  const float c = std::cos(p);
  DrawQuad(c * c + 1.0f);
  glPopMatrix();
}

void DrawShadow(float p) {
  glLoadIdentity();
  glTranslatef(2.0f * std::cos(1.25f * p) - 3.0f, -1.0f, -2.0f - 2.0f * p);
  glColor4f(0.2f, 0.2f, 0.2f, 0.5f);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
  BindWaterTexture(ExhaustBlob);
  glRotatef(25.0f * p, 0.0f, 0.0f, 1.0f);
  glScalef(1.0f, 3.0f, 1.0f);
  DrawQuad(1.0f);
}

float Squared(float x) { return x * x; }

}  // namespace

void SeedSprites(int32_t clockMs) {
  for (SmokeParticle& puff : smoke) SeedSmoke(puff);
  for (GlintParticle& glint : glints) SeedGlint(glint, clockMs);
  whiteTrail.alpha = 1.0f;
  leftTrail.alpha = 0.5f;
  rightTrail.alpha = 0.25f;
}

void DrawGlints(int phase, int32_t clockMs, bool benchmark) {
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  BindWaterTexture(Flare);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glLoadIdentity();
  TranslateTo(GlintAnchor[phase]);
  for (int i = 0; i < GlintCount; ++i) {
    GlintParticle& glint = glints[i];
    const float w = GlintAngle(glint, clockMs, benchmark);
    if (w > GlintPeriod) {
      SeedGlint(glint, clockMs);
      continue;
    }
    glPushMatrix();
    SetGlintColour(phase, glint, w);
    // Neighbours in pairs push each other apart, by the product of their spreads.
    const float partner = i % 2 == 0 ? glints[i + 1].spread : -glints[i - 1].spread;
    glTranslatef(partner * glint.spread / GlintSpreadDivisor, 0.0f, 0.0f);
    glTranslatef(0.0f, -GlintDrop(i, glint.spread), 0.0f);
    glRotatef(10.0f * w, 0.0f, 0.0f, 1.0f);  // 500 x spin rate x age: ten degrees per radian of w
    DrawQuad((1.0f - std::cos(w)) * glint.size * glint.spread / 30.0f + 0.015f);
    if (i < ReflectionCount) DrawReflection(phase, i, glint, w);
    glPopMatrix();
  }
}

void DrawSun(int phase, float t, int32_t elapsedMs) {
  const float o = float(elapsedMs) / 1500.0f;
  glLoadIdentity();
  if (phase == 0) {
    BindWaterTexture(SoftBlob);
    glTranslatef(t / 1000.0f + 0.2f, t / 1100.0f + 0.185f, -1.0f);  // drifting up and to the right
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    DrawQuad(0.05f * std::sin(o) + 0.2f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    BindWaterTexture(Moon);
    DrawQuad(0.08f);
    return;
  }
  BindWaterTexture(SunDisc);
  if (phase == 1) {
    glTranslatef(0.068f, t / 800.0f + 0.04f, -1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.35f);
  } else {
    glTranslatef(0.3f, 0.3f, -1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.3f);
  }
  glRotatef(50.0f * std::sin(o / 2.0f), 0.0f, 0.0f, 1.0f);
  DrawQuad(phase == 1 ? 0.75f * Squared(std::sin(o / 1.5f)) + 0.4f : 0.5f * Squared(std::sin(o / 1.5f)) + 0.3f);
  glRotatef(100.0f * std::sin(o / 4.0f), 0.0f, 0.0f, 1.0f);
  BindWaterTexture(Flare);
  DrawQuad(0.3f * Squared(std::cos(o)) + 0.2f);
  if (phase == 2) {
    BindWaterTexture(SoftBlob);
    DrawQuad(0.3f);
  }
}

void DrawJetGroup(float p) {
  DrawJet(p);
  glEnable(GL_TEXTURE_2D);
  BindWaterTexture(ExhaustBlob);
  glDisable(GL_DEPTH_TEST);
  DrawPlume(p);
  DrawShadow(p);
}

}  // namespace water_scene
