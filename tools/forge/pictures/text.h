#pragma once
// Lettering through FreeType with the DejaVu faces Debian ships (fonts-dejavu-core).
#include <string>

#include "tools/forge/pictures/image.h"

enum class Face { SansBold, CondensedBold, MonoBold, Sans, Condensed };

// Draws `text` on one line with its pen starting at x and its baseline at y, adding coverage (0..1) to
// `dst`. `tracking` is extra space between letters in em units. Returns the advance width in pixels.
float DrawText(Plane& dst, const std::string& text, Face face, float pixelSize, float x, float baselineY,
               float tracking = 0);
float TextWidth(const std::string& text, Face face, float pixelSize, float tracking = 0);

// Cap height of the face in pixels at this size (the height of "H").
float CapHeight(Face face, float pixelSize);

// Centres one line on (cx, cy) (cy = middle of the capitals) at the largest size that keeps its
// width within maxWidth and its cap height within maxCapHeight.
void DrawTextFitted(Plane& dst, const std::string& text, Face face, float cx, float cy, float maxWidth,
                    float maxCapHeight, float tracking = 0);

// The same, at a fixed size.
void DrawTextCentred(Plane& dst, const std::string& text, Face face, float pixelSize, float cx, float cy,
                     float tracking = 0);
