/*
 * Draws whole-screen veils with one flat quad. The cover saves and restores texturing and depth
 * testing, and the flash and fade set colour and blending before calling it.
 */
#include "render/veils.h"

#include <GL/gl.h>

#include "render/quads.h"

void DrawScreenCover() {
  const bool textured = glIsEnabled(GL_TEXTURE_2D);
  const bool depthTested = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -1.0f);
  DrawRect(2.0f, 1.2f);
  if (textured) glEnable(GL_TEXTURE_2D);
  if (depthTested) glEnable(GL_DEPTH_TEST);
}

void DrawFlash(float alpha) {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor4f(1.0f, 1.0f, 1.0f, alpha);
  DrawScreenCover();
}

void DrawFadeToBlack(float amount) {
  // The destination is multiplied by (1 − amount): for example, 0.25 keeps 75 % of the picture.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(amount, amount, amount, amount);
  DrawScreenCover();
}
