/*
 * The table of scenes, one row per scene, plus lookups from SceneState to the row being drawn. The
 * frame measurement asks whether a frame's elapsed time lies in that row's measuring window. The
 * overlay gets that row's window and GL hooks, or none when no scene is drawing.
 */
#include "scenes/scene_table.h"

#include "audio/audio_handles.h"
#include "scenes/overlay_state.h"
#include "scenes/scenes.h"

namespace {
// One span from `ms` with no end; the second span is unused. After(1500) counts every frame from
// 1.5 s on.
constexpr MeasuringWindow After(double ms) { return {{{ms, Endless}, NoSpan}}; }
// One closed-ended span: Between(1500, 35000) counts frames from 1.5 s to 35 s.
constexpr MeasuringWindow Between(double from, double to) { return {{{from, to}, NoSpan}}; }
// Two spans: CRYPT's {1500, 15000} and {27000, Endless} count frames from 1.5 s to 15 s and again
// from 27 s on.
constexpr MeasuringWindow Spans(MeasuringSpan a, MeasuringSpan b) { return {{a, b}}; }
// The slot for rows without a musicFile. OpenSceneMusic returns before it reads streamSlot for
// them.
constexpr int NoSlot = -1;
}  // namespace

// clang-format off
const SceneRow SceneTable[SceneCount] = {
    {"INTRO", IntroInit, IntroDraw, IntroRelease, "data/intro.mp3", IntroStreamSlot,
     1500, 0, {0.2, 0.6, 0.2, 0.65f, FillRate, 1.0f}, false,
     {After(1500), nullptr, nullptr, false}},
    {"WAVER", WaverInit, WaverDraw, WaverRelease, nullptr, NoSlot,
     1500, 0, {0.7, 0.2, 0.1, 1.0f, CpuFpu, 1.0f}, true,
     {After(1500), WaverOverlayPrepare, nullptr, true}},
    {"FACESCAPE", FacescapeInit, FacescapeDraw, FacescapeRelease, nullptr, NoSlot,
     0, 33500, {0.6, 0.3, 0.1, 1.0f, PolygonCount, 1.0f}, true,
     {Between(1500, 35000), FacescapeOverlayPrepare, FacescapeOverlayRestore, false}},
    {"LOGO", LogoInit, LogoDraw, LogoRelease, nullptr, NoSlot,
     500, 0, {0.3, 0.6, 0.1, 0.9f, Vram, 1.0f}, false,
     {After(500), nullptr, nullptr, false}},
    {"CRYPT", CryptInit, CryptDraw, CryptRelease, "data/ingame.mp3", CryptStreamSlot,
     27000 - 16500, 0, {0.2, 0.7, 0.1, 0.05f, PolygonCount, 0.05f}, false,
     {Spans({1500, 15000}, {27000, Endless}), nullptr, nullptr, false}},
    {"SHIP", ShipInit, ShipDraw, ShipRelease, nullptr, NoSlot,
     0, 7250, {0.4, 0.4, 0.2, 0.9f * 0.05f, PolygonCount, 0.05f}, true,
     {Spans({13500, 18500}, {23750, 26000}), ShipOverlayPrepare, ShipOverlayRestore, false}},
    {"CUBESHOW", CubeshowInit, CubeshowDraw, CubeshowRelease, "data/trpintsp.mp3", CubeshowStreamSlot,
     0, 29500, {0.3, 0.5, 0.2, 0.05f, CpuFpu, 0.05f}, true,
     {Between(1500, 31000), CubeshowOverlayPrepare, CubeshowOverlayRestore, false}},
    {"WATER", WaterInit, WaterDraw, WaterRelease, nullptr, NoSlot,
     1500, 0, {0.3, 0.4, 0.3, 0.05f, CpuFpu, 0.05f}, false,
     {After(1500), nullptr, WaterOverlayRestore, false}},
    {"FALL", FallInit, FallDraw, FallRelease, "data/fall.mp3", FallStreamSlot,
     1500, 0, {0.6, 0.2, 0.2, 0.05f, FillRate, 0.05f}, true,
     {After(1500), nullptr, nullptr, false}},
    {"LASERSHOW", LasershowInit, LasershowDraw, LasershowRelease, "data/lasersho.mp3", LasershowStreamSlot,
     1500, 0, {0.4, 0.4, 0.2, 0.8f * 0.05f, Vram, 0.05f}, false,
     {After(1500), nullptr, nullptr, false}},
    {"SKY", SkyInit, SkyDraw, SkyRelease, "data/endcred.mp3", SkyStreamSlot,
     4000, 0, {0.7, 0.2, 0.1, 0.5f * 0.05f, Vram, 0.05f}, false,
     {After(5000), nullptr, SkyOverlayRestore, false}},
    {"OUTRO", OutroInit, OutroDraw, OutroRelease, "data/outro.mp3", OutroStreamSlot,
     3000, 0, {0.3, 0.6, 0.1, 0.8f * 0.05f, FillRate, 0.05f}, false,
     {After(3000), nullptr, nullptr, false}},
};
// clang-format on

const SceneRow* SceneOfDrawState(int32_t state) {
  // The check comes first, so SceneIndexOfState only sees draw states; loading, init and end
  // states give nullptr.
  if (!IsSceneDrawState(state)) return nullptr;
  return &SceneTable[SceneIndexOfState(state)];
}

bool FrameInMeasuringWindow(int sceneState, double elapsedMs) {
  const SceneRow* scene = SceneOfDrawState(sceneState);
  // With no row, the short-circuit makes the result false, so frames outside a scene's draw state
  // never count.
  return scene && scene->overlay.window.Contains(elapsedMs);
}

void OverlayStep(int frameMs, bool titleCard) {
  const SceneRow* scene = SceneOfDrawState(SceneState);
  // The overlay is still drawn when no scene is drawing, but without a scene's window or hooks.
  DrawOverlay(frameMs, titleCard, scene ? &scene->overlay : nullptr);
}
