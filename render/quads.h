#pragma once
// The flat shapes every scene, the overlay, the loading screen and the title cards draw with, all in the XY
// plane and centred on the origin unless said otherwise. Texture (0, 0) is at the bottom left.

// w x h quad with texture (s0, t0) at its bottom left corner and (s1, t1) at its top right; the other shapes
// of this kind are this one with chosen corners.
void DrawRectTextured(float w, float h, float s0, float t0, float s1, float t1);
// w x h quad, texture (0, 0) to (1, 1).
void DrawRect(float w, float h);
// The square of side s: DrawRect(s, s).
void DrawQuad(float s);
// The square of side s with its texture upside down: t = 1 along the bottom edge.
void DrawQuadFlipped(float s);
// The w x h quad with its texture repeated w times across.
void DrawRectTiled(float w, float h);
// The square of side s with its texture repeated su times across and tv times up.
void DrawTiledQuad(float s, float su, float tv);
// w x h quad with its texture shifted by (s0, t0).
void DrawRectScrolled(float w, float h, float s0, float t0);
// The square of side s with its texture turned a quarter: s runs along +y, t along +x; wound clockwise.
void DrawQuadTransposed(float s);
// The square of side s, texture repeated su x tv from row `row` up; grey g (0..255, alpha too) at the bottom
// edge, opaque black at the top.
void DrawGradientQuad(float s, float su, float tv, int g, float row);
// A disc of radius r from n segments, the texture's inscribed circle mapped onto it.
void DrawDisc(int n, float r);
// A band of half-width w along the unit circle about the X axis, deg degrees of it from +Y towards +Z, the
// texture repeated rep times along it.
void DrawArcStrip(int n, float w, float rep, float deg);
// DrawQuad(s) turned to face the viewer: the model-view rotation is dropped, its translation kept.
void DrawBillboard(float s);
