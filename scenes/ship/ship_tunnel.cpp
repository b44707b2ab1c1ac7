// SHIP's tunnel: the far end, ceiling, floor and wall panels whose textures scroll with the flight, the rows
// of light blocks with their glare crosses, the opening cone and the speed cones of the end.
#include <GL/gl.h>

#include <cmath>

#include "render/quads.h"
#include "render/solids.h"
#include "render/texture_coordinate_generation.h"
#include "render/turns.h"
#include "scenes/ship/ship_scene.h"

namespace ship_scene {

namespace {

constexpr int LightsPerRow = 21;

// The unit square with its texture repeated tv times along t, scrolled back by q: the ceiling and floor.
void DrawScrollQuadV(float tv, float q) { DrawRectTextured(1.0f, 1.0f, 0.0f, -q, 1.0f, tv - q); }

// The same repeated su times along s: the wall panels.
void DrawScrollQuadU(float su, float q) { DrawRectTextured(1.0f, 1.0f, q, 0.0f, su + q, 1.0f); }

// The camera's turn with the ship, five degrees per unit of roll, yaw and pitch.
void TurnWithShip(const ShipMotion& m) { TurnRollYawPitch(5 * m.shipRoll, 5 * m.shipYaw, 5 * m.shipPitch); }

// The cross of star sprites over a light block: four sprites along the block's long axis, turned with the
// camera angle about that axis so they keep facing the camera as the view swings. The scale brings the
// block's flat frame back to a unit one; the caller's pop undoes it.
void DrawGlareCross(float size, float angle, const float scale[3], const float along[3], const float turn[3]) {
  BindShipTexture(Star);
  glScalef(scale[0], scale[1], scale[2]);
  for (int i = 0; i < 4; ++i) {
    const float step = i / 5.0f - 0.3f;
    glPushMatrix();
    glTranslatef(step * along[0], step * along[1], step * along[2]);
    glRotatef(-5 * angle, turn[0], turn[1], turn[2]);
    glRotatef(-90.0f, turn[0], turn[1], turn[2]);
    glRotatef(-45 - 2 * angle, 0.0f, 0.0f, 1.0f);
    DrawQuad(size);
    glPopMatrix();
  }
}

// Over a block of a wall row: along x, turned about y with the yaw.
void DrawSideGlare(float size, float shipYaw) {
  const float scale[3] = {1.3333334f, 4.0f, 20.0f};
  const float x[3] = {1, 0, 0};
  const float y[3] = {0, 1, 0};
  DrawGlareCross(size, shipYaw, scale, x, y);
}

// Over a block of the ceiling row: along y, turned about x with the pitch.
void DrawCeilingGlare(float size, float shipPitch) {
  const float scale[3] = {4.0f, 1.3333334f, 20.0f};
  const float x[3] = {1, 0, 0};
  const float y[3] = {0, 1, 0};
  DrawGlareCross(size, shipPitch, scale, y, x);
}

// One light block: a small cube with the block texture projected onto it.
void DrawLightBlock(float alpha) {
  TextureCoordinateGenerationOn();
  BindShipTexture(Text2);
  glColor4f(1.0f, 1.0f, 1.0f, alpha);
  DrawSolidCube(1.0);
  TextureCoordinateGenerationOff();
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawSegment(const ShipView& view) {
  const float T = view.shipTime;
  const float L = view.tunnelLength;
  const float q = view.ScrollOffset();

  glPushMatrix();
  BindShipTexture(Mtop);
  glScalef(1.122f, 1.0f, L);
  glTranslatef(0.0f, 2.591f, 0.0f);
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  const float c = T < 1 ? T / 2 : 0.5f;
  glColor4f(c, c, c, c);
  DrawScrollQuadV(6.0f, q);
  glPopMatrix();

  glPushMatrix();
  BindShipTexture(Mfloor1);
  glScalef(2.0f, 1.0f, L);
  glTranslatef(0.0f, -1.0f, 0.0f);
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  const float f = T < 1 ? T : 1.0f;
  glColor4f(f, f, f, f);
  DrawScrollQuadV(6.0f, q);
  glPopMatrix();

  // The left panels, then the same mirrored to the right.
  for (int k = 0; k < 2; ++k) {
    glPushMatrix();
    if (k == 1) glScalef(-1.0f, 1.0f, 1.0f);
    BindShipTexture(Rusty2);
    glScalef(1.0f, 1.0f, L);
    glTranslatef(-1.35f, -0.65f, 0.0f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    DrawScrollQuadU(3.0f, q);
    glPopMatrix();

    glPushMatrix();
    if (k == 1) glScalef(-1.0f, 1.0f, 1.0f);
    BindShipTexture(Metal);
    glScalef(1.0f, 3.0f, L);
    glTranslatef(-1.13f, 0.383f, 0.0f);
    glRotatef(-50.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, 1.5f, 1.0f);
    DrawScrollQuadU(6.0f, q);
    glPopMatrix();
  }
}

}  // namespace

void ApplyShipCamera(const ShipView& view) {
  const float T = view.shipTime;
  const ShipMotion& m = view.motion;
  glLoadIdentity();
  glTranslatef(0.75f * std::sin(T), 0.35f * std::cos(T), 0.0f);
  TurnWithShip(m);
}

void DrawTunnelEnd(const ShipView& view) {
  const float T = view.shipTime;
  const ShipMotion& m = view.motion;
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  TurnWithShip(m);
  glTranslatef(0.0f, 0.0f, -40.0f);
  // The fog's colour: the end of the tunnel is as dark, or as white, as the fog.
  const float r = view.fogColour[0];
  glColor4f(r, r, r, 1.0f);
  if (T < 1 || T > 13) DrawQuad(10.0f);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_FOG);
}

void DrawTunnel(const ShipView& view) {
  const int segments = view.shipTime <= 15 ? 2 : 1;
  for (int i = 0; i < segments; ++i) {
    // Not undone between the segments: the second one follows on behind the first.
    glTranslatef(0.0f, 0.0f, view.motion.tunnelShift - view.tunnelLength / 2 + 3 * i * view.tunnelLength / 2);
    DrawSegment(view);
  }
}

void DrawLights(const ShipView& view) {
  const ShipMotion& m = view.motion;
  glTranslatef(0.0f, 0.0f, m.travel / 1.75f);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  TextureCoordinateGenerationOn();
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);

  const LightPulse lights = LightsAt(view.shipTime);
  if (lights.on) {
    for (int side = 0; side < 2; ++side) {
      glPushMatrix();
      BindShipTexture(Text2);
      glScalef(1.0f, 1.0f, 3.0f);
      glTranslatef(3.5f * side - 1.75f, -0.65f, 0.0f);
      glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
      glScalef(0.75f, 0.25f, 0.05f);
      glTranslatef(0.0f, 2.0f, 0.4f);
      for (int j = 0; j < LightsPerRow; ++j) {
        glPushMatrix();
        glTranslatef(2.9f * j + 20, 0.0f, 0.0f);
        DrawLightBlock(lights.blockAlpha);
        if (lights.glare) DrawSideGlare(lights.glareSize, m.shipYaw);
        glPopMatrix();
      }
      glPopMatrix();
    }

    glPushMatrix();
    BindShipTexture(Text2);
    glScalef(1.122f, 1.0f, 3.0f);
    glTranslatef(0.0f, 2.591f, 0.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glScalef(0.25f, 0.75f, 0.05f);
    glTranslatef(0.0f, 0.0f, 0.4f);
    for (int j = 0; j < LightsPerRow; ++j) {
      glPushMatrix();
      glTranslatef(0.0f, -20.0f - 3 * j, 0.0f);
      DrawLightBlock(lights.blockAlpha);
      if (lights.glare) DrawCeilingGlare(lights.glareSize, m.shipPitch);
      glPopMatrix();
    }
    glPopMatrix();
  }

  TextureCoordinateGenerationOff();
  glTranslatef(0.0f, 0.0f, 1.9f - m.travel / 1.75f);
  glEnable(GL_DEPTH_TEST);
}

void DrawOpeningCone(float T) {
  glLoadIdentity();
  // The cone's base would lie exactly on the near plane (0.1), where rounding alone decides which of the
  // base's triangles are clipped: a jagged wedge of the picture then lost the cone's glow, turning with it.
  // A hair nearer, the base is always clipped and the inside of the cone is what shows.
  glTranslatef(0.0f, 0.0f, -OpeningConeDistance);
  glRotatef(200 * T, 0.0f, 0.0f, 1.0f);
  glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  TextureCoordinateGenerationOn();
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glColor4f(1.0f, 1.0f, 1.0f, 1 - T);
  BindShipTexture(Star);
  DrawSolidCone(0.2, T / 3.5, 20, 20);
  TextureCoordinateGenerationOff();
}

void DrawSpeedCones(const ShipView& view) {
  const float T = view.shipTime;
  const ShipMotion& m = view.motion;
  TextureCoordinateGenerationOn();
  BindShipTexture(Text2);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -0.1f);
  TurnWithShip(m);

  glPushMatrix();
  glRotatef(2.5f * m.travel, 0.0f, 0.0f, 1.0f);
  glRotatef(179.5f, 1.0f, 0.0f, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, (T - 16) / 8 + 0.25f);
  DrawSolidCone(0.25, 100 - (m.travel / 10 - 100) / 2, 10, 5);
  glPopMatrix();

  BindShipTexture(Cl);
  glPushMatrix();
  glRotatef(-5 * m.travel, 0.0f, 0.0f, 1.0f);
  glRotatef(179.25f, 1.0f, 0.0f, 0.0f);
  glColor4f(0.25f, 0.5f, 1.0f, 0.5f);
  DrawSolidCone(0.25, 200 - (m.travel / 1.5f - 200), 10, 3);
  glPopMatrix();

  TextureCoordinateGenerationOff();
  glEnable(GL_TEXTURE_2D);
}

}  // namespace ship_scene
