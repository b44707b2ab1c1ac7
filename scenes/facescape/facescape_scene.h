#pragma once
// Private to the FACESCAPE scene: the arithmetic of its clock, camera and veils kept apart from the GL calls
// so it can be checked on its own, and what its three files share. facescape_map.cpp holds the face relief
// (its grid, display list and line drawing), facescape.cpp the set-up, clock, camera, face and flashes,
// facescape_words.cpp the pictures that fly over it. No other scene includes this.
#include <optional>

namespace facescape_scene {

// The relief: GridSize x GridSize vertices (x, y, z), [i][j] with x = i / 5 - 12.8, y = j / 5 - 12.8 and
// z = height / 64.
constexpr int GridSize = 128;
using FaceGrid = float[GridSize][GridSize][3];

// The face map holds one byte per vertex: vertex [i][j] takes the byte at this offset (1..16384; offset 0
// is never read).
constexpr long FaceMapOffset(int i, int j) { return 16384L - 128L * i - j; }

// Fills the grid from the face map at `path`. A byte beyond the end of the file gives the height -1; a file
// that cannot be opened gives a flat grid (height 0 everywhere). Returns whether the file was read.
bool ReadFaceGrid(const char* path, FaceGrid& grid);

// The relief read at load time (LoadFaceMap), and its solid display list (0 until it is built).
extern FaceGrid faceGrid;
unsigned FaceListName();
// The relief as line segments, each vertex's height scaled by `s`: two segments per cell.
void DrawFaceLines(float s);

// The scene time T for `d` ms since the scene's start. In benchmark mode one speed; otherwise three, chosen
// by the previous sample's time, joining at T = 5.5 (d = 13659) and T = 37 (d = 37126.5).
float SceneTimeAt(double d, float previousT, bool benchmark);

// The four camera rows: circling the line-drawn relief, sweeping over the solid face, tumbling around it,
// backing away from it.
enum class CameraRow { Circling, Sweep, Tumble, BackAway };
CameraRow CameraRowAt(float T);

// The first two rows look from `eye` at `centre`, with the Y axis up.
struct LookAt {
  float eye[3];
  float centre[3];
};
LookAt CirclingLookAt(float T);
LookAt SweepLookAt(float T);

// The last two rows: translate (0, 1, z), then turn `tilt` degrees about X and `spin` about Z.
struct Orbit {
  float z;
  float tilt;
  float spin;
};
Orbit TumbleOrbit(float T);
Orbit BackAwayOrbit(float T);

// The white flash's alpha at T; nothing outside its intervals.
std::optional<float> FlashAlpha(float T);

// The relief's angle after a frame at T, in degrees: it grows from 0 at T = -10.2 (below 0 before: music
// on, the clock starts 1250 ms earlier) to 90 at T = -5.2, and stays at 90 from there on whatever the frame
// rate. The line relief's heights are scaled by its sine and the face's grey by angle / 90.
float ReliefAngleAt(float T);

// How much of the previous picture survives a frame between T = 92.5 and 100 (the trails): up to 0.75.
float TrailKeep(float T);

// The pictures, in the order Init loads them.
enum FaceTexture {
  FacePicture,
  FirstCard,
  SecondCard,
  EndLogo,
  ArtTitle,
  ArtShade,
  Emblem,
  LetterS,
  LetterT,
  LetterY,
  LetterL,
  LetterE,
  DesignWord,
  DesignShade,
  TechniqueWord,
  TechniqueShade,
  FaceTextureCount
};
void BindFaceTexture(FaceTexture texture);

// The pictures over the face (facescape_words.cpp), each drawn only within its stretch of the time line.
void DrawOpeningTitle(float T);
void DrawEndCards(float T);
void DrawEmblem(float T);
void DrawDesignWord(float T);
void DrawLetters(float T);
void DrawTechniqueWord(float T);

}  // namespace facescape_scene
