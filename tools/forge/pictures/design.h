#pragma once
// Helpers shared by the picture makers.
#include <functional>

#include "tools/forge/pictures/image.h"

// A picture is laid out at the proportions it has on screen (display aspect = width / height) and then
// resampled to its power-of-two texture size, so letters are not stretched when the quad stretches them.
struct DesignCanvas {
  int width, height;
};
DesignCanvas CanvasFor(int textureW, int textureH, float displayAspect, float supersample = 2);

// Evaluates f(x, y) with x, y in -1..1 (y down) across a square-ish picture, averaging 2 x 2 samples.
Image Paint(int w, int h, const std::function<Rgb(float x, float y)>& f);
Plane PaintPlane(int w, int h, const std::function<float(float x, float y)>& f);

// Lettering treatments.
Image GlowingLetters(const Plane& coverage, float glowRadius, Rgb glow = {0.45f, 0.66f, 1.0f}, float strength = 1);
Plane SoftShadow(const Plane& coverage, float grow, float blur, float peak = 0.9f);

// Multiplies by a soft fade to black within `margin` (fraction of the smaller side) of the border, so a
// sprite never shows its square edge.
void FadeBorder(Image& img, float margin);
void Scale(Image& img, float k);
void ClampColours(Image& img);
