// FACESCAPE's pictures over the face: the opening title, the spinning emblem, the words DESIGN and
// TECHNIQUE with their darkening shadows, the five letters that turn in and fall away, and the two end
// cards that slide in trailing ghost copies. Each is drawn from the identity, with the depth test off.
#include <GL/gl.h>

#include <cmath>

#include "render/gl_maths.h"
#include "render/quads.h"
#include "render/veils.h"
#include "scenes/facescape/facescape_scene.h"

namespace facescape_scene {

namespace {

// Additive drawing over the picture, whatever lies in the depth buffer.
void BeginOverlay() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDisable(GL_DEPTH_TEST);
}

void EndOverlay() {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// A strip that is squeezed in from wide over two time units, holds, and stretches out again from `outFrom`
// on: its width at v for a resting width `rest` (the darkening shadow is 0.05 wider than its word).
float SqueezedWidth(float v, float rest, float outFrom) {
  if (v < 2) return rest + 4 - 4 * std::sin(v * Pi / 4);
  if (v <= outFrom) return rest;
  return 1 - std::cos((v - outFrom) * Pi / 4) + rest;
}

// One end card: it slides in over five time units from `from` with five fading ghosts behind it, rests,
// and fades from T = 105.
struct EndCard {
  FaceTexture texture;
  float from;
  float restX, restY;
  float w, h;
  float slideX, slideFromX;  // while sliding: x = slideFromX + slideX sin a
  float turn;                // while sliding: turned (turn sin a - turn) degrees about Y
  bool flash;                // a white flash as it starts
};
constexpr float CardsFadeFrom = 105;
constexpr float CardSlideLength = 5;

void DrawEndCard(const EndCard& card, float T) {
  if (T <= card.from) return;
  const float since = T - card.from;
  BeginOverlay();
  glLoadIdentity();
  BindFaceTexture(card.texture);
  if (since >= CardSlideLength) {
    glTranslatef(card.restX, card.restY, -15);
    glColor4f(1, 1, 1, T >= CardsFadeFrom ? 1 - (T - CardsFadeFrom) / 5 : 1);
    DrawRect(card.w, card.h);
  } else {
    for (int i = 0; i <= 5; ++i) {
      const float a = (since - float(i) / 10) * Pi / 10;
      const float s = std::sin(a);
      glPushMatrix();
      glTranslatef(card.slideFromX + card.slideX * s, card.restY * s, -15 * s);
      if (i == 0)
        glColor4f(1, 1, 1, 1);
      else
        glColor4f(1, 1, 1, (0.6f - 0.1f * float(i)) * (1 - since / 5));
      glRotatef(card.turn * s - card.turn, 0, 1, 0);
      DrawRect(card.w, card.h);
      glPopMatrix();
    }
    if (card.flash && since < 1) {
      glColor4f(1, 1, 1, 1 - since);
      DrawScreenCover();
    }
  }
  glEnable(GL_TEXTURE_2D);
  EndOverlay();
}

}  // namespace

void DrawOpeningTitle(float T) {
  if (T <= -5 || T >= 6) return;
  const float u = T + 5;
  glPushMatrix();
  BeginOverlay();
  BindFaceTexture(ArtTitle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glLoadIdentity();
  glTranslatef(-0.25f, u / 30 + 0.25f, -2);
  glRotatef(180, 1, 0, 0);
  // Squeezed in from a tall strip, held, then stretched out while it fades.
  const float closing = 1 - std::cos((u - 8) * Pi / 4) + 0.5f;
  if (u < 2) {
    glColor4f(1, 1, 1, u / 4);
    DrawRect(0.5f, 4.5f - 4 * std::sin(u * Pi / 4));
  } else if (u <= 8) {
    glColor4f(1, 1, 1, u / 4);
    DrawRect(0.5f, 0.5f);
  } else {
    glColor4f(1, 1, 1, 1 - (u - 8) / 2.5f);
    DrawRect(0.5f, closing);
  }
  glLoadIdentity();
  glTranslatef(0.5f - u / 10, u / 30 + 0.25f, -2);
  BindFaceTexture(ArtShade);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  glColor4f(u / 4, u / 4, u / 4, 1);
  glRotatef(180, 1, 0, 0);
  DrawRect(1.5f - u / 20, u > 8 ? closing : 0.5f);
  EndOverlay();
  glPopMatrix();
}

void DrawEndCards(float T) {
  // The first card comes in from the right and rests at the left, behind a white flash; the second comes
  // in from the left and rests at the right.
  DrawEndCard({FirstCard, 92.5f, -1.65f, -0.075f, 4.9f, 2.5f, -4.65f, 3, -60, true}, T);
  DrawEndCard({SecondCard, 95, 2.17f, 0.05f, 5.6f, 5.35f, 6.17f, -4, 60, false}, T);
}

void DrawEmblem(float T) {
  if (T <= 59.35f || T >= 79.35f) return;
  const float v = T - 59.35f;
  BeginOverlay();
  glLoadIdentity();
  glTranslatef(-0.25f, 0, -1.5f);
  BindFaceTexture(Emblem);
  const float e = v > 15 ? 1 - (v - 15) / 5 : 1;
  // Four fainter copies trail the first in angle: the emblem spins ever faster with a fading tail.
  for (int i = 0; i <= 4; ++i) {
    glPushMatrix();
    const float lag = v - float(i) / 20;
    glRotatef(-5 * lag * lag, 0, 0, 1);
    if (i == 0)
      glColor4f(1, 1, 1, e);
    else
      glColor4f(1, 1, 1, 0.35f * e * (1 - float(i) / 5));
    DrawRect(0.5f, 0.5f);
    glPopMatrix();
  }
  EndOverlay();
}

void DrawDesignWord(float T) {
  if (T <= 16 || T >= 28) return;
  const float v = T - 16;
  BeginOverlay();
  glLoadIdentity();
  glTranslatef(0.35f - v / 20, -0.2f, -1);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  const float g = v < 4 ? v / 10 : v <= 8 ? 0.4f : 0.4f - 0.1f * (v - 8);
  glColor4f(g, g, g, 1);
  BindFaceTexture(DesignShade);
  DrawRect(SqueezedWidth(v, 0.55f, 10), 0.25f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindFaceTexture(DesignWord);
  const float a = v < 4 ? v / 6 : v <= 8 ? 0.66f : 0.66f - 0.165f * (v - 8);
  glColor4f(1, 1, 1, a);
  DrawRect(SqueezedWidth(v, 0.5f, 10), 0.25f);
  EndOverlay();
}

void DrawLetters(float T) {
  if (T <= 38 || T >= 59) return;
  const float v = T - 38;
  const float w = T - 48;
  const float depth = v >= 10 ? 1 : 0.8f + 0.1f * (1 - std::cos(v * Pi / 10));
  constexpr FaceTexture letters[5] = {LetterS, LetterT, LetterY, LetterL, LetterE};
  constexpr float tumble[5] = {-15, 25, 10, -30, 20};
  for (int k = 0; k < 5; ++k) {
    const float kf = float(k);
    if (w <= -10.2f + kf || (k == 0 && w >= 6)) continue;
    // Each letter turns from edge-on to facing over two time units, one letter per unit; from w = k/2 on it
    // falls away, tumbling and fading, faster and faster.
    const float fall = w > kf / 2 ? (w - kf / 2) * (w - kf / 2) * (w - kf / 2) / 5 : 0;
    BeginOverlay();
    glLoadIdentity();
    glTranslatef(kf / 2, 1.25f - fall, -5 * depth);
    BindFaceTexture(letters[k]);
    float g = 1;
    if (w < -8.2f + kf) {
      g = std::sin((w + 10.2f - kf) * Pi / 4);
      glColor4f(1, 1, 1, g);
    } else {
      glColor4f(1, 1, 1, 1 - fall / 2);
    }
    glRotatef(90 - 90 * g, 0, 1, 0);
    glRotatef(tumble[k] * fall, 0, 0, 1);
    glRotatef(tumble[k] * fall, 1, 0, 0);
    DrawRect(0.5f, 0.5f);
    EndOverlay();
  }
}

void DrawTechniqueWord(float T) {
  if (T <= 62.5f || T >= 77.5f) return;
  const float w = T - 72.5f;
  // The word swings up into view, holds, and tips back out.
  const bool arriving = w < -6.2f;
  const float e = arriving ? 1 - std::sin((w + 10.2f) * Pi / 8) : w > 0 ? -0.5f * (1 - std::cos(w * Pi / 10)) : 0;
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(0, 0, -1.25f);
  glRotatef(90 * e, 1, 0, 0);
  glTranslatef(0, 0, 0.25f);
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  BindFaceTexture(TechniqueShade);
  const float q = arriving ? 1 - e : 2 * e + 1;
  glColor4f(q, q, q, 1);
  DrawRect(0.55f, 0.11f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindFaceTexture(TechniqueWord);
  glColor4f(1, 1, 1, q);
  DrawRect(0.5f, 0.0625f);
  EndOverlay();
}

}  // namespace facescape_scene
