#pragma once
// The benchmark overlay drawn after every benchmark frame (bar, glowing "fps" label, rate, min and max), the
// bitmap-font text it uses, and the measurement it makes of each frame. Its pictures and glyph lists are
// prepared by InitOverlay, which INTRO's Init calls in every run.
#include <string>

#include "render/frame_measure.h"

// Decimal text of v as the overlay and every results file print it: "0" for 0, otherwise the digits
// without leading zeros or separators. A negative value keeps its minus sign, so a wrong figure is never
// shown as a plausible one.
std::string ToDecimal(int v);

// The overlay's own set-up: its glyph lists and pictures. Runs once per run, before the first scene.
void InitOverlay();

// The overlay's four pictures (bar, bar shadow, label, font sheet), in that order. They stay loaded until
// the program ends.
void LoadOverlayTextures();

// 96 display lists, one per character code 32..127 of the font sheet, each advancing 14 units. Building
// them again replaces the previous set.
void BuildGlyphLists();
void DeleteGlyphLists();

// Text in a 640 x 480 screen space with the origin at the bottom left; strings of up to four characters are
// right-aligned at x + 56 at scale 1. Leaves the model-view matrix holding the text transform.
void DrawText(int x, int y, float scale, const std::string& text);
// DrawText of ToDecimal(v), keeping the model-view matrix as it was.
void DrawNumber(int x, int y, float scale, int v);

// What the overlay must know of the scene it draws over: where its frames count, and the GL state the
// scene leaves that the overlay cannot draw with: what to put aside before drawing and give back after
// (either may be null).
struct OverlayScene {
  MeasuringWindow window;
  void (*prepare)();
  void (*restore)();
  bool dimText;  // the figures in half grey over this scene's bright picture
};

// Draws the overlay over the frame just rendered and, unless it is a title card's frame, counts the frame
// into the running scene's FrameStats. frameMs: whole milliseconds since the previous call. `scene` is
// the scene whose draw state SceneState is, or null between scenes. OverlayStep (scenes/scene_table.h)
// finds it in the scene table.
void DrawOverlay(int frameMs, bool titleCard, const OverlayScene* scene);

// The overlay's own state as at program start (tests run several sequences in one process).
void ResetOverlayState();
