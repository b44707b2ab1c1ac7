#pragma once
// Private to the CUBESHOW scene: the arithmetic of its cube table, clock, flare, burst and washes, kept apart
// from the GL calls so it can be checked on its own. cubeshow_timeline.cpp holds this, cubeshow.cpp the
// drawing. No other scene includes this.
#include <array>
#include <cstdint>
#include <vector>

namespace cubeshow_scene {

// The grid: 10 x 10 x 10 cells, cell (i, j, k) at record i x 100 + j x 10 + k of the cube table.
constexpr int GridSize = 10;
constexpr int CellCount = GridSize * GridSize * GridSize;
constexpr int CubeRecordBytes = 4;
constexpr int CellIndex(int i, int j, int k) { return i * 100 + j * 10 + k; }

// One cell: the cube's size (0..999; its edge is size / 720) and the code of the axis it spins about.
constexpr int NoSpin = -1;
struct CubeCell {
  float size = 0.0f;
  int axisCode = NoSpin;
};
using CubeTable = std::array<CubeCell, CellCount>;

// The table from the file's bytes as a text-mode read sees them: 1,000 records of three size digits and one
// axis digit, back to back. A record the bytes run out in, or with any character that is not a digit, is an
// empty cell (size 0, no spin), so a damaged file never gives a cube of garbage size.
CubeTable ParseCubeTable(const std::vector<uint8_t>& bytes);

// Reads the table from a data file ("Data\data"). False when the file cannot be opened; the table is then
// all empty cells.
bool ReadCubeTable(const char* fileName, CubeTable& table);

// The axis a code spins about: 0..6 give x, y, z, yz, xz, xy and xyz; false for any other code (no spin).
bool SpinAxis(int axisCode, float axis[3]);

// The scene time t for a clock reading since the scene's start: ms / 1500, or ms / 750 when benchmarking.
float SceneTimeAt(double elapsedMs, bool benchmark);

// The camera's progress u at scene time t: eases from -15 up to 0 at t = 1.4, then grows linearly.
float ProgressAt(float t);

// t and u as the frame sees them. Each frame ends with Advance: u follows the t that frame drew with, then
// t takes the new clock reading, so u always lags t by one frame.
struct SceneClock {
  float t = 0.0f;
  float u = -15.0f;
  void Advance(float newT) {
    u = ProgressAt(t);
    t = newT;
  }
};
// The scene is over once u passes this (t > 42.32).
constexpr float EndProgress = 33.0f;

// The per-frame fade speed from the frames drawn before t reached 1: 20 / count. A machine so slow that no
// frame came before t = 1 counts as one frame, so the factor stays finite.
float FrameRateFactor(int framesBeforeOne);

// The stretches of u in which the flare dims (open intervals).
bool InDarkWindow(float u);

// The flare's brightness (0..255 as long as flareMax is not negative), its ceiling, which follows the music
// over the flight and turns negative from u = 26.70, and the glow's brightness.
struct Flare {
  int alpha = 0;
  int max = 0;
  int glow = 0;
};
// One frame of the flare at progress u. The frame's factor is slowed in place where the music wants a
// slower fade (10 < u < 12.7); the caller keeps using it for the rest of the frame.
void StepFlare(Flare& flare, float u, float& factor);

// The byte a flare alpha is drawn with. From u = 26.70 the alpha follows its negative ceiling below 0;
// converted to a byte as it stands it would wrap round to nearly opaque and throw the whole flare back over
// the burst, so below 0 it is drawn as 0.
inline int FlareByte(int alpha) { return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha; }

// The burst starts when the flare's ceiling has turned negative while flying.
inline bool BurstOn(const Flare& flare, float u) { return flare.max < 0 && u > 0; }

// A fragment's edge from its alpha (0..127): 0.1 to 0.6, the brighter the larger.
float FragmentEdge(unsigned alpha);

// The white flash drawn at scene time t, if any: the fade-in from white, and the two pulses.
bool WhiteFlash(float t, float* alpha);

// The vertical field of view while it widens (22.3 < t < 28.3): up to 95 degrees at t = 23.3, back to 45.
inline bool WidensView(float t) { return t > 22.3f && t < 28.3f; }
float FieldOfView(float t);

// From u = 29.5 on: the fog thickens and white washes in.
constexpr float WashFrom = 29.5f;
float FogDensityAt(float u);
float WashAlpha(float u);

// From u = 32.5 to the end the whole picture is one grey, falling from white to black.
constexpr float GreyFrom = 32.5f;
float GreyLevel(float u);

// The glowing core's sparks. A spark flies in toward the core and is spawned anew when it gets there.
struct Spark {
  unsigned angle = 0;  // degrees
  int birth = 0;       // clock ms
  float offset = 0.0f;
  float speed = 0.0f;
  float brightness = 0.0f;
  float size = 0.0f;
};
constexpr int SparkCount = 250;
// Random draws in the order offset, angle, brightness, speed, size.
void SpawnSpark(Spark& spark, int nowMs);
// How far the spark has come at clock time nowMs.
float SparkTravel(const Spark& spark, int nowMs);
// Its distance from the core: 0.35 (offset - travel); below 0 it has arrived.
inline float SparkRadius(const Spark& spark, float travel) { return 0.35f * (spark.offset - travel); }

// The burst's fragments, drawn from Rand() by Init in the order angle, alpha, spin.
struct Fragment {
  unsigned angle = 0;  // degrees
  unsigned alpha = 0;  // 0..127
  float dist = 0.0f;
  float spin = 0.0f;
};
constexpr int FragmentCount = 500;
void SeedFragment(Fragment& fragment);

}  // namespace cubeshow_scene
