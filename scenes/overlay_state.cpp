/*
 * Per-scene hooks that put aside the GL state a scene leaves before the benchmark overlay draws,
 * and give it back afterwards. SHIP and CUBESHOW push a 45° projection in Prepare and pop it in
 * Restore, so those two hooks must run as a pair. The Restore hooks also bring back state the
 * scene's next frame expects, such as the additive blend function, the winding, or texture
 * coordinate generation.
 */
#include "scenes/overlay_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "core/program_state.h"
#include "render/texture_coordinate_generation.h"

// Starts false, so the FACESCAPE hooks leave the winding alone until something sets it.
bool FrontFacePending = false;

namespace {

// The overlay's own projection, over a scene that set a narrower or wider one.
void PushOverlayProjection() {
  glMatrixMode(GL_PROJECTION);
  // The push keeps the scene's projection so that PopOverlayProjection can put it back exactly.
  // Each push needs one pop.
  glPushMatrix();
  glLoadIdentity();
  // At an 800×600 display the aspect is 1.333, the near plane 0.1 and the far plane 100, whatever
  // the scene had set.
  gluPerspective(45.0, double(Settings.width) / double(Settings.height), 0.1, 100.0);
  // The overlay's own matrix calls then go to the model-view matrix, as they would between the
  // scene's frames.
  glMatrixMode(GL_MODELVIEW);
}

void PopOverlayProjection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void WaverOverlayPrepare() { glDisable(GL_LIGHTING); }

void FacescapeOverlayPrepare() {
  if (FrontFacePending) glFrontFace(GL_CCW);
}

void FacescapeOverlayRestore() {
  if (FrontFacePending) glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

void ShipOverlayPrepare() {
  PushOverlayProjection();
  // SHIP draws with GL_FOG on, which would tint the overlay's quads.
  glDisable(GL_FOG);
}

void ShipOverlayRestore() {
  // Puts back the additive blend (GL_SRC_ALPHA, GL_ONE) that SHIP's Init set and its frames draw
  // with.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  PopOverlayProjection();
}

void CubeshowOverlayPrepare() {
  PushOverlayProjection();
  // The overlay's quads then use their own texture coordinates instead of generated ones.
  TextureCoordinateGenerationOff();
}

void CubeshowOverlayRestore() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_BLEND);
  TextureCoordinateGenerationOn();
  PopOverlayProjection();
}

void WaterOverlayRestore() { glDisable(GL_BLEND); }

void SkyOverlayRestore() { glBlendFunc(GL_SRC_ALPHA, GL_ONE); }
