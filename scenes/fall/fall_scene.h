#pragma once
// Private to the FALL scene: the arithmetic of its time line, its curling sheets and pool, and its droplets
// and mist, kept apart from the GL calls so it can be checked on its own. fall_sheets.cpp holds the sheets
// and the pool, fall_spray.cpp the droplets and mist, fall.cpp the set-up and the frame. No other scene
// includes this.
#include <array>
#include <cstdint>
#include <span>

namespace fall_scene {

// Where the random numbers come from: Rand() in the scene, a scripted sequence in the tests.
using RandomDraw = int (*)();

// ---- Time line ----

// The scene time for a clock reading of `elapsedMs` since the scene's start: the benchmark runs the time
// line twice as fast as the music.
float SceneTimeAt(double elapsedMs, bool benchmark);
// The camera's push-in: eases from 0 to 2 until t = 3, then grows by one per time unit.
float ZoomAt(float t);
// The texture scroll of the sheets and the pool, and the mist's turn.
float FlowAt(float t);
// The white veil's alpha while t < 4: 1 at the start, 0 at t = 4.
float VeilAlpha(float t);
// How far the closing fade has darkened the picture once t > 52: 0 at t = 52, 1 at t = 60.
float FadeToBlackAt(float t);
constexpr float VeilUntil = 4.0f;
constexpr float FadeFrom = 52.0f;

// ---- Sheets and pool ----

// One vertex of a curling sheet: position and texture coordinates.
struct SheetVertex {
  float x, y, z;
  float s, t;
};
// The three sheet routines differ in their width along the arc and in their texture's sideways slide.
enum class SheetKind {
  Narrowing,  // DrawFallSheet: 0.05 wide at the top, widening downward
  Drifting,   // DrawFallSheetDrifting: as Narrowing, the foam sliding sideways with the flow
  Flaring,    // DrawFallSheetFlaring: widest at the top
};
// The count every sheet is drawn with: 19 vertex pairs on a quarter arc.
constexpr int SheetSteps = 20;
constexpr int SheetVertexCount = 2 * (SheetSteps - 1);
// The quad strip of a sheet with count n and texture length L: for i = 1 .. n - 1 the right vertex, then the
// left, on the arc of radius 3 from the top (y = 3) curling toward the viewer (z = 3). Writes at most
// out.size() vertices; returns how many it wrote.
int SheetArc(SheetKind kind, int n, float L, float s0, float flow, std::span<SheetVertex> out);

// One vertex of a pool layer: position in its own plane, texture coordinates and colour.
struct PoolVertex {
  float x, y;
  float s, t;
  float r, g, b, a;
};
// The pool layer of edge e as a quad strip of three rows (y = -e/2, 0, e/2; left vertex first). The
// fade-in layer is transparent in row 0, the fade-out layer in row 2.
enum class PoolFade { In, Out };
std::array<PoolVertex, 6> PoolStrip(PoolFade fade, float e, float A, float flow);

// The GL routines: one quad strip each with the bound texture, colour (255, 255, 255, A) as bytes.
void DrawFallSheet(int n, float L, int A, float s0, float flow);
void DrawFallSheetDrifting(int n, float L, int A, float s0, float flow);
void DrawFallSheetFlaring(int n, float L, int A, float flow);
void DrawPoolFadeIn(float e, float A, float flow);
void DrawPoolFadeOut(float e, float A, float flow);

// ---- Droplets ----

// A spray droplet thrown off the lip along a parabola.
struct Droplet {
  float maxSizeFactor = 0;
  float size = 0;
  float speed = 0;
  float drift = 0;  // horizontal distance travelled
  float drop = 0;   // vertical offset, 0 at the lip, down to -2.5
  float lateral = 0;
  int32_t red = 0, green = 0, blue = 0;  // only the low byte is a colour byte
  int32_t birthMs = 0;
};
constexpr int DropletCount = 150;
// Below this drop a droplet is born again at the lip.
constexpr float DropletFloor = -2.5f;

// Init's draws, in the order speed, max-size factor, red, blue, drift, lateral. The drift is overwritten by
// the first frame; its draw is kept so that every later draw stays in step.
void SeedDroplet(Droplet& droplet, RandomDraw draw);
// A new life at the lip: speed, lateral and the colours drawn in that order; size, drift and drop back to 0;
// the max-size factor stays.
void RespawnDroplet(Droplet& droplet, int32_t nowMs, RandomDraw draw);
// One frame's move for a droplet `ageMs` old: it grows while its size (before this frame's change) is below
// 5 x speed x max-size factor, then drifts and drops. True when it has fallen below the floor.
bool AgeDroplet(Droplet& droplet, double ageMs);
// The alpha byte drawn with the drop of the previous frame: 255 at the lip, 0 at the floor.
int DropletAlpha(float drop);
// Odd droplets fly right, even ones left.
float DropletX(const Droplet& droplet, int i);

// ---- Mist ----

// A puff rising and turning at the foot of the fall.
struct MistPuff {
  int32_t birthMs = 0;
  float size = 0;
  float spinBase = 0;
  float growth = 0;
  float rise = 0;
  float height = 0;
  float baseAlpha = 0;
  float alpha = 0;
};
constexpr int MistPuffCount = 100;

// Init's draws in field order: size, spin base, growth, rise, height, base alpha.
void SeedMistPuff(MistPuff& puff, RandomDraw draw);
// A new life at the foot: spin base, growth, rise and base alpha drawn in that order; height and size 0.
void RespawnMistPuff(MistPuff& puff, int32_t nowMs, RandomDraw draw);
// The alpha a puff `ageMs` old is drawn with: its base alpha, fading by 1 per 11 s of age.
float MistAlpha(const MistPuff& puff, int32_t ageMs);
// After a puff is drawn: its alpha, height and size for its age. True when its alpha has run out.
bool AgeMistPuff(MistPuff& puff, int32_t ageMs);
// The puff's turn about the view axis in degrees: odd puffs turn one way with the flow, even ones the other.
float MistSpin(const MistPuff& puff, int i, float flow);

}  // namespace fall_scene
