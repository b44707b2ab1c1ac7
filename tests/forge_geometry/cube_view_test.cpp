// Draws the cube grid from the cube table as CUBESHOW places it (cell (i, j, k) at 2 (i, j, k), edge
// size / 720, turned about its axis) from the scene's camera, lit flat, and saves the view to look at.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "tests/forge_geometry/gl_view.h"
#include "tools/forge/geometry/cube_table.h"

namespace {

// Draws a cube of edge 1 centred on the origin as six quads: the corner coordinates are ±1 and are
// halved when emitted, so the caller's glScalef alone sets the edge length.
void UnitCube() {
  static const float faces[6][4][3] = {
      {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},
      {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}};
  // Row f here is the outward normal of row f in faces; one normal per quad keeps each face
  // flat-shaded.
  static const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  glBegin(GL_QUADS);
  for (int f = 0; f < 6; ++f) {
    glNormal3fv(normals[f]);
    for (int v = 0; v < 4; ++v) glVertex3f(faces[f][v][0] * 0.5f, faces[f][v][1] * 0.5f, faces[f][v][2] * 0.5f);
  }
  glEnd();
}

TEST(CubeView, TheGridSeenFromTheScenesCamera) {
  GlView view(640, 480);
  ASSERT_TRUE(view.ok()) << SDL_GetError();
  std::string table = forge_geometry::CubeTable();
  // Rotation axes picked by the record's axis digit 0 to 6; digits 7 to 9 leave the cube unturned
  // (see the axis <= 6 test below). glRotatef normalises the axis, so the diagonals need not be
  // unit length.
  static const float axes[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 640.0 / 480.0, 0.1, 100);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // glScalef also scales the normals; without GL_NORMALIZE the lit shade of a cube would depend on
  // its size.
  glEnable(GL_NORMALIZE);
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_DENSITY, 0.025f);
  // Two camera positions: angle is 15 (1.4) = 21 degrees at u = 0 and 15 (8 × 1.24 + 1.4) = 169.8
  // degrees at u = 8.
  for (float u : {0.0f, 8.0f}) {
    float angle = 15 * (u * 1.24f + 1.4f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The eye moves along z from (5, 5, -3) to (5, 5, 5) and looks at (10, 10, 10), near the
    // middle of a grid spanning 0 to 18 on each axis.
    gluLookAt(5, 5, u - 3, 10, 10, 10, 0, 1, 0);
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        for (int k = 0; k < 10; ++k) {
          // Each record is four bytes at index (100 i + 10 j + k) × 4; cell (3, 3, 4) starts at
          // byte 1336.
          const char* r = &table[(i * 100 + j * 10 + k) * 4];
          int size = (r[0] - '0') * 100 + (r[1] - '0') * 10 + (r[2] - '0'), axis = r[3] - '0';
          glPushMatrix();
          glTranslatef(2.0f * i, 2.0f * j, 2.0f * k);
          if (axis <= 6) glRotatef(angle, axes[axis][0], axes[axis][1], axes[axis][2]);
          // Scaling is applied to the cube before the rotation and translation, so it turns about
          // its own centre; size 720 gives edge 1, size 360 gives edge 0.5.
          glScalef(size / 720.0f, size / 720.0f, size / 720.0f);
          UnitCube();
          glPopMatrix();
        }
    // The view is read from the back buffer, which is never swapped, so each frame is saved right
    // after it is drawn.
    view.SavePng("cubes_u" + std::to_string(static_cast<int>(u)));
  }
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  // One check at the end: glGetError reports an error raised by any earlier call in the test.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
