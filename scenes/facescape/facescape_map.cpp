// FACESCAPE's relief: the 128 x 128 height field read from "data\face.map" once while loading, its solid
// display list, and the line-drawn version the scene's opening draws while the relief grows.
#include <GL/gl.h>

#include <cstdio>

#include "core/data_path.h"
#include "scenes/facescape/facescape_map.h"
#include "scenes/facescape/facescape_scene.h"

namespace facescape_scene {

FaceGrid faceGrid;

namespace {

GLuint faceList = 0;

// Texture coordinate of grid line n: the picture spans the grid's 127 cells.
float Tex(int n) { return float(n) / 127.0f; }

void SetVertex(FaceGrid& grid, int i, int j, int height) {
  grid[i][j][0] = float(i) / 5.0f - 12.8f;
  grid[i][j][1] = float(j) / 5.0f - 12.8f;
  grid[i][j][2] = float(height) / 64.0f;
}

// One batch over the 127 x 127 cells, four vertices each, heights scaled by s: as quads the solid face, as
// lines two segments per cell.
void EmitFaceCells(GLenum mode, float s) {
  const FaceGrid& g = faceGrid;
  auto vertex = [&](int i, int j) {
    glTexCoord2f(Tex(i), Tex(j));
    glVertex3f(g[i][j][0], g[i][j][1], g[i][j][2] * s);
  };
  glBegin(mode);
  for (int i = 0; i < GridSize - 1; ++i) {
    for (int j = 0; j < GridSize - 1; ++j) {
      vertex(i, j);
      vertex(i, j + 1);
      vertex(i + 1, j + 1);
      vertex(i + 1, j);
    }
  }
  glEnd();
}

}  // namespace

bool ReadFaceGrid(const char* path, FaceGrid& grid) {
  std::FILE* file = std::fopen(path, "rb");
  // Without its file the relief would be whatever memory held: a flat face is drawn instead.
  if (!file) {
    for (int i = 0; i < GridSize; ++i)
      for (int j = 0; j < GridSize; ++j) SetVertex(grid, i, j, 0);
    return false;
  }
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      // A byte beyond the end reads as EOF, that is -1: a short file leaves a dip below the plane.
      const int height = std::fseek(file, FaceMapOffset(i, j), SEEK_SET) == 0 ? std::fgetc(file) : EOF;
      SetVertex(grid, i, j, height);
    }
  }
  std::fclose(file);
  return true;
}

unsigned FaceListName() { return faceList; }

void DrawFaceLines(float s) { EmitFaceCells(GL_LINES, s); }

}  // namespace facescape_scene

using namespace facescape_scene;

void LoadFaceMap() {
  ReadFaceGrid(ResolveDataPath("data\\face.map").c_str(), faceGrid);
  // A new name each time: a second call only happens with a new GL context (the tests), in which the old
  // name means nothing.
  faceList = glGenLists(1);
  glNewList(faceList, GL_COMPILE);
  EmitFaceCells(GL_QUADS, 1.0f);  // at full height
  glEndList();
}
