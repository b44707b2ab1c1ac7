#pragma once
// Private to the WAVER scene: the arithmetic of its sheet, camera, sparks and sun, kept apart from the GL
// calls so it can be checked on its own. waver_sheet.cpp holds the sheet, waver.cpp the rest. No other
// scene includes this.

namespace waver_scene {

// The logo sheet: 64 x 64 vertices, 0.4 apart in x and y, whose texture coordinates follow the picture as
// seen through the rippling surface.
constexpr int GridSize = 64;
struct Sheet {
  float P[GridSize][GridSize][3];   // x = i / 2.5, y = j / 2.5, z = height
  float N[GridSize][GridSize][3];   // unit normals; on a flat sheet (0, 0, -1)
  float Tx[GridSize][GridSize][2];  // texture coordinates
};

// The flat sheet: positions on the grid at height 0; normals and texture coordinates zero until the first
// UpdateSheet.
void ResetSheet(Sheet& sheet);

// The four circular ripples. Term k is active while the ripple clock w is above its start, and adds
// amplitude x sin^2(G) x exp(G / 7) where its phase G = dScale d - wScale (w - start) + 30 lies within
// [lowestPhase, HighestPhase], d being the distance from (qx, qy) in the sheet's plane.
struct RippleTerm {
  float start;
  float qx, qy;
  float dScale, wScale;
  float amplitude;
  float lowestPhase;
};
constexpr int RippleTermCount = 4;
constexpr float HighestPhase = 25.12f;
extern const RippleTerm RippleTerms[RippleTermCount];

float RipplePhase(const RippleTerm& term, float d, float w);
// The term's height at phase G: 0 outside its phase range.
float RippleAtPhase(const RippleTerm& term, float G);
// The term's height at (x, y) for the ripple clock w: 0 while it is inactive.
float RippleTermHeight(const RippleTerm& term, float x, float y, float w);
// The height of the vertex at (x, y) whose height was z: unchanged before the ripples start (w <= 0);
// afterwards the sum of the active terms, the first of which replaces the old height.
float RippledHeight(float x, float y, float z, float w);

// Every normal from the current heights: normalize(a x b) with a and b the steps to the next vertex in j
// and in i, or to the previous one on the last row and column.
void ComputeNormals(Sheet& sheet);

// The texture coordinates of vertex V with normal n: the picture lies on a plane 1.55 below the sheet and
// is seen from the eye point E along the direction bent by the normal.
void RefractedTexCoord(const float V[3], const float n[3], float out[2]);

// One frame of the sheet for the ripple clock w: new heights, normals (computed once the vertex (0, 0) has
// its new height, so the other vertices' normals still use the previous frame's heights) and texture
// coordinates.
void UpdateSheet(Sheet& sheet, float w);

// The sheet's quads in its own frame, with the bound texture.
void DrawSheet(const Sheet& sheet);

// The camera at scene time t. Below t = 10 the spin keeps its previous value.
struct Camera {
  float tilt = 0.0f;
  float spin = 0.0f;
  float distance = 0.0f;
};
Camera CameraAt(float t, const Camera& previous);
// How much of the old picture the trail square takes away each frame: 0.25 while the camera is far,
// falling to nothing as it comes within 10 of the sheet.
float TrailDarkness(float distance);
// The camera's height above the sheet's centre.
float CameraLift(float t);

// The sun's position for the sun angle S.
void SunPosition(float S, float out[3]);

// A spark's alpha: alphaBase less one step per 8 ms of age, faded in from t = 6 to t = 20; never below 0.
int SparkAlpha(int alphaBase, float ageMs, float t);

// The scene time for a clock reading of `elapsedMs` since the scene's start.
float SceneTimeAt(double elapsedMs, bool benchmark);

}  // namespace waver_scene
