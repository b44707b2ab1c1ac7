#include "bench/title_card.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "bench/benchmark_accumulators.h"
#include "core/error_log.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/frame_capture.h"
#include "render/overlay.h"
#include "render/quads.h"
#include "render/texture_slot.h"
#include "render/veils.h"
#include "scenes/scene_table.h"

namespace {

constexpr int CardMs = 3000;
constexpr int FadeMs = 1000;

// Whether scene n (1..12) starts from white. Outside 1..12 there is no scene to start: black, the colour
// of the screen between scenes.
bool StartsFromWhite(int n) { return n >= 1 && n <= SceneCount && SceneTable[n - 1].titleFromWhite; }

TextureSlot cardTexture;

// A screen-wide veil over the picture: white adds light, black takes it away; amount 1 hides the picture.
void DrawVeil(bool white, float amount) {
  if (white)
    DrawFlash(amount);
  else
    DrawFadeToBlack(amount);
}

}  // namespace

TitleCardFades NextTitleCardFades(int n) {
  TitleCardFades fades{StartsFromWhite(PreviousTitleCard + 1), StartsFromWhite(n)};
  PreviousTitleCard = n;
  return fades;
}

void SetTitleCardProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, double(Settings.width) / double(Settings.height), 0.1, 30.0);
  glMatrixMode(GL_MODELVIEW);
}

void DrawTitleCardFrame(const TextureSlot& card, int ms, TitleCardFades fades) {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glFrontFace(GL_CCW);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_FOG);
  card.Bind();

  const float s = float(ms) / 1000.0f;
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(0, 0, -1.2f);
  glScalef(1, -0.75f, 1);  // 4:3, and the picture's first row at the top
  glColor4f(1, 1, 1, 1);
  glDisable(GL_BLEND);
  DrawQuad(1);

  glEnable(GL_BLEND);
  if (ms < FadeMs) DrawVeil(fades.fromWhite, 1 - s);
  if (ms > CardMs - FadeMs) DrawVeil(fades.toWhite, s - 2);
}

void ShowTitleCard(int n) {
  FrameTimer cardTimer;
  SetTitleCardProjection();
  cardTimer.Restart();

  const std::string picture = "data/sc" + ToDecimal(n) + ".jpg";
  cardTexture.Load(picture.c_str());
  cardTexture.Bind();

  TitleCardFades fades = NextTitleCardFades(n);
  glClearColor(0, 0, 0, 0);
  int ms = 0;
  MarkTitleCardFrames(true);
  do {
    ms = int(cardTimer.ElapsedMs());
    DrawTitleCardFrame(cardTexture, ms, fades);
    OverlayStep(1001, true);  // the overlay over the card, not counted into any scene
    SwapDisplayBuffers();
    LogGLError(-1);
  } while (ms < CardMs);
  MarkTitleCardFrames(false);
  cardTexture.Delete();
}
