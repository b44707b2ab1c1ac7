#pragma once
// Private to the OUTRO scene: the arithmetic of its clock, the logo's flight and its veils, kept apart from
// the GL calls so it can be checked on its own. outro_timeline.cpp holds it, outro.cpp the drawing. No other
// scene includes this.

namespace outro_scene {

// ---- Clock ----

// The scene time t from the clock's ms since the first frame: -1 at the start, one unit per 5 s of the
// music in the demo, per 2.5 s of GlobalTimer in benchmark mode.
float OutroTime(double elapsedMs, bool benchmark);
// Whether the time line has run out at t: the end step runs in that frame.
bool OutroOver(float t);

// ---- The logo ----

// Depth of the logo's base: about -8.8 at t = -1, coming nearer along a quarter sine to -4 at t = 2.5 and
// held there after.
float LogoBaseZ(float t);

// One copy of the logo in a frame, drawn at the base: first, when `halo` is set, the dark halo multiplied
// in with grey `haloGrey`; then the logo added with `alpha`, `inFront` units nearer the viewer than the
// base. Greys and alphas are as computed, outside 0..1 too: GL clamps them.
struct LogoCopy {
  bool drawn = false;
  bool halo = false;
  float haloGrey = 0.0f;
  float alpha = 0.0f;
  float inFront = 0.0f;
};

// The copy that approaches until the flash at t = 1, leaps toward the viewer during it, then swings back
// into the base while fading out; gone from t = 2.5.
LogoCopy FirstLogoCopy(float t);
// The copy that appears at the flash: fading out during it, fading in again after, and from t = 2.5 the
// one that stays, with its halo rising back.
LogoCopy SecondLogoCopy(float t);

// ---- Credit strip and veils ----

// Alpha of the credit strip, rising after t = 2.5 to 0.75; 0 while it is not drawn.
float CreditAlpha(float t);
// How dark the fade from black still is (1: black), while t < 0; 0 after.
float FadeInDarkness(float t);
// How far the fade to black has come, from t = 4 (0) to 7.25 (1); 0 before.
float FadeOutDarkness(float t);

}  // namespace outro_scene
