// SKY's drawing: the large layered quads of the sky on the tilted camera, the sun and its flare chain, the
// shooting stars and the moon (dusk), the starry night with its noise (night), and what both phases draw:
// the distant profile, the landscape, the star sprites, the distant lights, the swaying strokes, the sparks
// and the credits.
#include <GL/gl.h>

#include <cmath>

#include "core/random.h"
#include "render/quads.h"
#include "render/texture_set.h"
#include "scenes/sky/sky_scene.h"

namespace sky_scene {

namespace {

TextureSet<SkyTextureCount> textures({{
    {"Data\\provaz.jpg"},
    {"Data\\skygs.jpg"},
    {"Data\\white.jpg"},
    {"Data\\moon.jpg"},
    {"Data\\stars1.jpg"},
    {"Data\\moonmask.jpg"},
    {"Data\\spread.jpg"},
    {"Data\\circle.jpg"},
    {"Data\\circleempty.jpg"},
    {"Data\\circlefill.jpg"},
    {"Data\\noise.jpg"},
    {"Data\\profile.jpg"},
    {"Data\\star.jpg"},
    {"Data\\land.jpg"},
    {"Data\\esaflr.jpg"},
    {"Data\\credits.jpg"},
    {"Data\\creditsneg.jpg"},
}});

// One corner of a layer quad: its colour (bytes) and texture coordinates.
struct LayerCorner {
  GLubyte r, g, b, a;
  float s, t;
};

// The a x b layer quad, corners (-a/2, -b/2), (-a/2, b/2), (a/2, b/2), (a/2, -b/2) in that order.
void DrawLayer(float a, float b, const LayerCorner (&c)[4]) {
  const float x[4] = {-a / 2, -a / 2, a / 2, a / 2};
  const float y[4] = {-b / 2, b / 2, b / 2, -b / 2};
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    glColor4ub(c[k].r, c[k].g, c[k].b, c[k].a);
    glTexCoord2f(c[k].s, c[k].t);
    glVertex3f(x[k], y[k], 0);
  }
  glEnd();
}

GLubyte B(int v) { return GLubyte(v); }

void DrawCloudLayer(float t, int n, float a, float b) {
  const GLubyte near = B(n > 32 ? n : 32), far = B(n / 2);
  DrawLayer(a, b, {{255, 255, 255, near, t / 3, t},
                   {255, 255, 255, near, t / 3 + 2, t},
                   {255, 255, 255, far, t / 3 + 2, t + 2},
                   {255, 255, 255, far, t / 3, t + 2}});
}

void DrawSkyLayer(float t, int grey, int n, float a, float b) {
  const GLubyte g = B(grey);
  DrawLayer(a, b, {{g, g, g, B(n), t / 2 + 1, t / 2},
                   {g, g, g, B(n), t / 2 + 3, t / 2},
                   {g, g, g, B(n / 2), t / 2 + 3, t / 2 + 2},
                   {g, g, g, B(n / 2), t / 2 + 1, t / 2 + 2}});
}

// Black at its lower edge, so the stars thin out toward the horizon.
void DrawStarLayer(float t, int n, float a, float b) {
  const GLubyte alpha = B(n);
  DrawLayer(a, b, {{0, 0, 0, alpha, -t / 10, 0},
                   {255, 255, 255, alpha, 1 - t / 10, 0},
                   {255, 255, 255, alpha, 1 - t / 10, 2},
                   {0, 0, 0, alpha, -t / 10, 2}});
}

void DrawNoiseLayer(float t, int n, float a, float b) {
  const GLubyte v = B(n);
  DrawLayer(a, b, {{0, 0, 0, v, -2 * t, t / 2},
                   {v, v, v, 255, 1 - 2 * t, t / 2},
                   {v, v, v, 255, 1 - 2 * t, t / 2 + 2},
                   {0, 0, 0, v, -2 * t, t / 2 + 2}});
}

// Untextured: clear at one long edge, the horizon colour at the other.
void DrawHorizonGlow(const HorizonColour& c, int n, float a, float b) {
  const float alpha = 1.75f * float(n) / 255;
  glBegin(GL_QUADS);
  glColor4f(0, 0, 0, 0);
  glVertex3f(-a / 2, -b / 2, 0);
  glVertex3f(-a / 2, b / 2, 0);
  glColor4f(c.r, c.g, c.b, alpha);
  glVertex3f(a / 2, b / 2, 0);
  glVertex3f(a / 2, -b / 2, 0);
  glEnd();
}

// The camera of the sky and cloud layers: looking along a plane tilted 80 degrees, which recedes to the
// horizon above the landscape.
void LoadSkyCamera() {
  constexpr float CameraDistance = -6.7f;
  glLoadIdentity();
  glTranslatef(0, 0.75f, CameraDistance - 2);
  glRotatef(80, 1, 0, 0);
  glRotatef(-90, 0, 0, 1);
}

void DrawHorizonGlowStep(const SkyFrame& f) {
  LoadSkyCamera();
  glDisable(GL_TEXTURE_2D);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0, 1.4f, -8.7f);
  glRotatef(-90, 0, 0, 1);
  DrawHorizonGlow(f.horizon, 100, 3, 10);
  glPopMatrix();
  glEnable(GL_TEXTURE_2D);
}

void PlaceMoon(float t) {
  const Point3 m = MoonPosition(t);
  glLoadIdentity();
  glTranslatef(m.x, m.y, m.z);
  glRotatef(-45, 0, 0, 1);
}

// A shooting star's streak: the BMP's tail stretched by `length`, at alpha byte `alpha`.
void DrawShootingStar(unsigned tail, float angle, float width, float length, int alpha) {
  glBindTexture(GL_TEXTURE_2D, tail);
  glRotatef(angle, 0, 0, 1);
  glScalef(width, length, 1);
  glColor4ub(255, 255, 255, B(alpha));
  DrawQuadTransposed(1);
}

struct FlareRing {
  SkyTexture texture;
  GLubyte r, g, b;
  float k, m, e;
};
const FlareRing FlareChain[] = {
    {CircleEmpty, 128, 160, 255, 32, 1 / 1.75f, 1.25f}, {CircleEmpty, 192, 48, 16, 80, 1.5f, 0.4f},
    {CircleFill, 64, 192, 96, 100, 1.81f, 0.2f},        {Circle, 96, 128, 192, 64, 2.5f, 0.45f},
    {Circle, 192, 192, 160, 64, 2.1f, 0.3f},            {CircleEmpty, 132, 160, 148, 32, 1.25f, 0.75f},
};

void DrawSun(float t) {
  glLoadIdentity();
  glTranslatef(1.5f * std::cos(t + 2.2f), std::sin(t + 2.2f), -3);
  BindSkyTexture(White);
  glPushMatrix();
  glRotatef(300 * t, 0, 0, 1);
  glColor4ub(255, 255, 255, B(int(255 - 50 * t)));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  if (SunShown(t)) DrawQuadTransposed(1 - t / 1.75f);
  glPopMatrix();
  if (!FlareChainShown(t)) return;
  glRotatef(90 * t, 0, 0, 1);
  const float swell = std::sin(3 * t);
  for (const FlareRing& ring : FlareChain) {
    glPushMatrix();
    BindSkyTexture(ring.texture);
    glColor4ub(ring.r, ring.g, ring.b, B(int(ring.k * swell)));
    glTranslatef(ring.m * t, 0, 0);
    DrawQuadTransposed(ring.e);
    if (ring.texture == CircleFill) {
      // A white core inside the green disc.
      glColor4ub(255, 255, 255, B(int(100 * swell)));
      DrawQuadTransposed(0.1f);
    }
    glPopMatrix();
  }
}

// One column of n lights going away from the viewer, each turned back to face it (angle undoes the
// caller's tilt); the nearer ones spin and grow with the night.
void DrawLightColumn(float t, float w, int n, float angle, float x, GLubyte r, GLubyte g, GLubyte b) {
  glPushMatrix();
  for (int i = 0; i < n; ++i) {
    glTranslatef(0, -1 / x, 0);
    glPushMatrix();
    glRotatef(angle, 1, 0, 0);
    glRotatef(10 * i * t, 0, 0, 1);
    glColor4ub(r, g, b, 255);
    DrawQuadTransposed(0.00002f * float(Rand() % 1000) + w * (0.2f * i * t / 2));
    glPopMatrix();
  }
  glPopMatrix();
}

struct LightGroup {
  float tx, ty, tz, yaw;
  int columns;
  float spacing, dy, tilt;
  int n;
  float x;
  GLubyte r, g, b;
};
const LightGroup LightGroups[] = {
    {-5, -1.2f, -10, -7, 10, 0.75f, 0, -90, 5, 0.9f, 255, 128, 96},
    {6, 0.2f, 6, 45, 5, 0.25f, 0.1f, -88, 3, 1.5f, 255, 192, 128},
    {-2.5f, 0.2f, 0, -55, 10, 0.35f, 0, -84, 2, 1.5f, 192, 212, 255},
    {-1, -0.27f, 0, 63, 8, 0.2f, 0, -85, 3, 2.5f, 192, 212, 255},
};

void DrawStarSprites(const SkyFrame& f, const SkyStar stars[StarCount]) {
  glLoadIdentity();
  BindSkyTexture(StarSprite);
  glTranslatef(0, 0.5f, -10);
  glRotatef(1.5f, 1, 0, 0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  for (int i = 0; i < StarCount; ++i) {
    const SkyStar& s = stars[i];
    glPushMatrix();
    glTranslatef(s.x / 2.3f - 1, -0.6f - s.depth / 10, 0);
    const GLubyte g = B(s.grey);
    glColor4ub(g, g, g, B(StarAlpha(s, i, f.t, f.w)));
    glRotatef(200 * f.t, 0, 0, 1);
    DrawQuadTransposed(s.size * 0.125f);
    glPopMatrix();
  }
}

// On the star sprites' matrix; each group's transform builds on the one before.
void DrawDistantLights(const SkyFrame& f) {
  BindSkyTexture(DistantLight);
  for (const LightGroup& group : LightGroups) {
    glTranslatef(group.tx, group.ty, group.tz);
    glRotatef(group.yaw, 0, 1, 0);
    for (int j = 0; j < group.columns; ++j) {
      glPushMatrix();
      glTranslatef(j * group.spacing, group.dy, 0);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glRotatef(group.tilt, 1, 0, 0);
      DrawLightColumn(f.t, f.w, group.n, -group.tilt, group.x, group.r, group.g, group.b);
      glPopMatrix();
    }
  }
}

void DrawSwayingStrokes(const SkyFrame& f) {
  glLoadIdentity();
  glTranslatef(-1.77f, -0.24f, -5);
  glBindTexture(GL_TEXTURE_2D, f.tailTexture);
  const float angles[3] = {30 * std::sin(10 * f.t), 20 * std::sin(15 * f.t + 1), 20 * std::sin(25 * f.t + 2)};
  const float heights[3] = {1, 1.2f, 1.5f};
  const float alphas[3] = {128 * f.w, 128 * f.w * f.w, 128 * f.w * f.w * f.w};
  for (int k = 0; k < 3; ++k) {
    glPushMatrix();
    glRotatef(angles[k], 0, 0, 1);
    glScalef(0.2f, heights[k], 1);
    glTranslatef(0, 0.5f, 0);
    glColor4ub(128, 128, 128, B(int(alphas[k])));
    DrawQuadTransposed(1);
    glPopMatrix();
  }
}

void DrawSparks(const SkyFrame& f, SkyStar stars[StarCount], int32_t nowMs) {
  glLoadIdentity();
  glTranslatef(-0.1f, -0.075f, -1);
  BindSkyTexture(White);
  for (int i = 0; i < SparkCount; ++i) {
    const SparkLook look = StepSpark(stars[i], i, nowMs, f.w, Rand);
    glColor4ub(B(look.r), B(look.g), B(look.b), B(look.a));
    const float p = stars[i].spark;
    glPushMatrix();
    glTranslatef(p, SparkHeight(p), 0);
    DrawQuadTransposed(0.01f);
    DrawQuadTransposed(0.015f);
    glPopMatrix();
  }
}

// The credits in a strip of half-width a and half-height b, fading in and out at its ends; the texture is
// clamped so the strip shows black above and below the credits.
void DrawCreditsStrip(float a, float b, float u, float d) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  float rows[4];
  CreditsRows(u, d, rows);
  const float y[4] = {-b, -0.9f * b, 0.9f * b, b};
  const float shade[4] = {0, 1, 1, 0};
  glBegin(GL_QUAD_STRIP);
  for (int k = 0; k < 4; ++k) {
    glColor4f(shade[k], shade[k], shade[k], shade[k]);
    glTexCoord2f(0, rows[k]);
    glVertex3f(-a, y[k], 0);
    glTexCoord2f(1, rows[k]);
    glVertex3f(a, y[k], 0);
  }
  glEnd();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The strip's shadow darkens what lies behind it, then the credits are added. The flipped Y turns the
// strip's first row to the top of the screen, so the credits read downward as the texture does.
void DrawCredits(const SkyFrame& f) {
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(0.75f, 0.75f, 0.75f, 1);
  BindSkyTexture(CreditsShadow);
  glLoadIdentity();
  glScalef(1, -1, 1);
  glTranslatef(1.1f, 0, -3);
  const float u = CreditsStart(f.t);
  if (f.credits) DrawCreditsStrip(0.45f, 1.25f, u, CreditsSpan);
  BindSkyTexture(Credits);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1, 1, 1, 1);
  if (f.credits) DrawCreditsStrip(0.45f, 1.25f, u, CreditsSpan);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glEnable(GL_TEXTURE_2D);
}

}  // namespace

bool LoadSkyTextures() { return textures.LoadAll(); }

void DeleteSkyTextures() { textures.DeleteAll(); }

void BindSkyTexture(SkyTexture texture) { textures.Bind(texture); }

void DrawDuskPhase(const SkyFrame& f) {
  const float t = f.t;
  // D1: the stars coming through.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindSkyTexture(Stars);
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(0, 1.25f, -5);
  DrawStarLayer(t, int(32 * t), 6, 2.5f);
  glPopMatrix();
  // D2: the moon, still faint.
  PlaceMoon(t);
  glColor4ub(255, 255, 255, B(DuskMoonAlpha(t)));
  BindSkyTexture(Moon);
  DrawQuadTransposed(1);
  // D3, D4: the two shooting stars.
  if (FirstShootingStar(t)) {
    const float u = t - 0.5f;
    glLoadIdentity();
    glTranslatef(u * 25 - 2.5f, u * 4.7f + 1.2f, -5);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const float s = std::sin(u * 55);
    DrawShootingStar(f.tailTexture, 100, 0.1f, s * s, int(64 * s * s));
  }
  if (SecondShootingStar(t)) {
    const float u = t - 0.05f;
    glLoadIdentity();
    glTranslatef(u * 50 - 1, 1.5f - u * 9, -5);
    const float s = std::sin(u * 100);
    DrawShootingStar(f.tailTexture, 80, 0.07f, 0.5f * s * s, int(255 * s * s));
  }
  // D5 to D8: the horizon glow, the clouds and the sky layer (flickering with lightning).
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  DrawHorizonGlowStep(f);
  BindSkyTexture(Clouds);
  DrawCloudLayer(t, 100, 10, 15);
  BindSkyTexture(SkyLayer);
  if (LightningFlicker(t)) {
    const int grey = 128 + Rand() % 128;
    DrawSkyLayer(t, grey, 128 + Rand() % 128, 10, 15);
  } else {
    DrawSkyLayer(t, 190, DuskSkyAlpha(t), 10, 15);
  }
  // D9: the setting sun and its flare chain.
  DrawSun(t);
}

void DrawNightPhase(const SkyFrame& f) {
  const float t = f.t;
  // N1: stars twice, dimmed by moving noise.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindSkyTexture(Stars);
  glLoadIdentity();
  glTranslatef(0, 1.25f, -5);
  const int starAlpha = NightStarAlpha(t);
  DrawStarLayer(t, starAlpha, 6, 2.5f);
  DrawStarLayer(t, starAlpha, 6, 2.5f);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  BindSkyTexture(Noise);
  DrawNoiseLayer(t, NightNoiseAlpha(t), 6, 2.5f);
  // N2: the moon blots out the stars behind it, then shines.
  PlaceMoon(t);
  glColor4ub(255, 255, 255, 255);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  BindSkyTexture(MoonMask);
  DrawQuadTransposed(1);
  glColor4ub(255, 255, 255, 255);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindSkyTexture(Moon);
  DrawQuadTransposed(1);
  // N3, N4: the horizon glow, then clouds and sky that dim what lies behind them.
  DrawHorizonGlowStep(f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
  BindSkyTexture(Clouds);
  DrawCloudLayer(t, 100, 10, 15);
  BindSkyTexture(SkyLayer);
  DrawSkyLayer(t, 255, 64, 10, 15);
  // N5.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void DrawCommonSteps(const SkyFrame& f, SkyStar stars[StarCount], int32_t nowMs) {
  const float t = f.t;
  // C1: the distant profile band darkens the horizon.
  glLoadIdentity();
  glTranslatef(0, 0.05f, -8);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  BindSkyTexture(Profile);
  glRotatef(90, 0, 0, 1);
  glScalef(0.51f, -10, 1);
  glColor4ub(255, 255, 255, 255);
  DrawQuadTransposed(1);
  // C2, C3: the landscape, opaque, darkening into the night.
  glLoadIdentity();
  glTranslatef(-0.035f, -0.645f, -3);
  glDisable(GL_BLEND);
  BindSkyTexture(Land);
  glRotatef(90, 0, 0, 1);
  glScalef(1.2f, -3.4f, 1);
  const GLubyte grey = B(LandscapeGrey(t));
  glColor4ub(grey, grey, grey, 255);
  DrawQuadTransposed(1);
  glEnable(GL_BLEND);
  // C4: the glow pulse at the left.
  if (GlowPulseShown(t)) {
    glLoadIdentity();
    glTranslatef(-2.5f, 0.05f, -5);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    BindSkyTexture(CircleFill);
    const float s = std::sin((t - 0.8f) * 10);
    glColor4ub(255, 255, 255, B(int(160 * s * s)));
    DrawQuadTransposed(1.75f);
  }
  // C5 to C9.
  DrawStarSprites(f, stars);
  DrawDistantLights(f);
  DrawSwayingStrokes(f);
  DrawSparks(f, stars, nowMs);
  DrawCredits(f);
}

}  // namespace sky_scene
