/*
 * Draws the benchmark overlay from each frame's rate and keeps what carries from one frame to the
 * next: the smoothed rate, the printed number with its refresh counter, and the label's glow. The
 * scene's prepare and restore hooks bracket the drawing. Counting into FrameStats comes last, and
 * only inside the scene's measuring window.
 */
#include "render/overlay.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/frame_timer.h"
#include "core/program_state.h"
#include "render/frame_measure.h"
#include "render/overlay_textures.h"
#include "render/quads.h"

TextureSlot OverlaySliderTexture;
TextureSlot OverlaySliderShadowTexture;
TextureSlot OverlayLabelTexture;
TextureSlot OverlayFontTexture;

namespace {

struct OverlayState {
  int shownRate = 0;    // the smoothed rate of the previous frame
  int shownNumber = 0;  // the rate printed, refreshed when the counter wraps
  int refreshCounter = 0;
  float glow = 0.25f;
  bool measuring = false;  // whether the previous frame was counted
};
OverlayState overlay;

// A scene's lowest or highest rate at scale 0.5, right-aligned at x = 612 for one to three digits.
void DrawSceneRate(int y, int rate, const char* label) {
  // At scale 0.5 a glyph advances 7 units, but DrawText aligns as if it advanced 14, so short
  // numbers are moved right. For one digit, x is 563, DrawText adds 42 to reach 605, and the digit
  // ends 7 units later at 612.
  const int shift = rate < 10 ? 2 : rate < 100 ? 1 : 0;
  DrawNumber(577 - 7 * shift, y, 0.5f, rate);
  DrawText(600, y, 0.5f, label);
}

}  // namespace

void LoadOverlayTextures() {
  OverlaySliderTexture.Load("data\\slider.jpg");
  OverlaySliderShadowTexture.Load("data\\sliders.jpg");
  OverlayLabelTexture.Load("data\\fps.jpg");
  OverlayFontTexture.Load("data\\font.jpg");
}

void InitOverlay() {
  BuildGlyphLists();
  LoadOverlayTextures();
}

void DrawOverlay(int frameMs, bool titleCard, const OverlayScene* scene) {
  const int s = SceneState;
  const int k = std::clamp(SceneIndexOfState(s), 0, SceneCount - 1);
  if (scene && scene->prepare) scene->prepare();

  int rate = TargetFrameRate(frameMs);
  glLoadIdentity();
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);

  OverlaySliderShadowTexture.Bind();
  glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
  // The shadow darkens what lies under it rather than covering it.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glPushMatrix();
  glTranslatef(-0.425f, -0.35f, -1.0f);
  DrawRect(2.0f, 0.0375f);
  glPopMatrix();

  OverlayLabelTexture.Bind();
  // The glow follows whether the previous frame was counted, because measuring is only set at the
  // end of this call.
  overlay.glow = NextGlow(overlay.glow, overlay.measuring);
  const float glow = overlay.glow;
  glColor4f(glow, glow, glow, glow);
  // Additive blending, so the label brightens the picture under it.
  glBlendFunc(GL_ONE, GL_ONE);
  glPushMatrix();
  glTranslatef(-0.48f, -0.35f, -1.0f);
  DrawRect(0.1f, 0.0125f);
  glPopMatrix();

  OverlaySliderTexture.Bind();
  rate = SmoothedFrameRate(overlay.shownRate, rate);
  // The bar's left edge stays at x = -0.435; it grows right by 1/375 per frame per second.
  glTranslatef(float(rate) / 750.0f - 0.385f, -0.35f, -1.0f);
  DrawRectTiled(float(rate) / 375.0f + 0.1f, 0.025f);
  glTranslatef(-0.1f, 0.0f, 0.0f);

  if (scene && scene->dimText) glColor4f(0.5f, 0.5f, 0.5f, 0.5f);
  // The printed figure changes only when the counter comes back to 0, so it is steadier than the
  // bar.
  if (overlay.refreshCounter == 0) overlay.shownNumber = rate;
  DrawNumber(60, 30, 1.0f, overlay.shownNumber);
  DrawSceneRate(37, FrameStats[k].lowest, "min");
  DrawSceneRate(30, FrameStats[k].highest, "max");

  overlay.shownRate = rate;
  overlay.refreshCounter = NextRefreshCounter(overlay.refreshCounter, rate);
  if (scene && scene->restore) scene->restore();

  overlay.measuring = false;
  // Title card frames never count, and measuring stays false for the next frame's glow.
  if (titleCard) return;
  if (scene && scene->window.Contains(GlobalTimer.ElapsedMs())) {
    CountMeasuredFrame(FrameStats[k], rate);
    overlay.measuring = true;
  }
}

void ResetOverlayState() { overlay = OverlayState{}; }
