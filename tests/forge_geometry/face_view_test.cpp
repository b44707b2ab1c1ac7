// Draws the forged face the way FACESCAPE does (the height map read back through the file layout, the
// picture on it at texture (i/127, j/127)) and saves the views as PNGs to look at.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/forge_geometry/gl_view.h"
#include "tools/forge/geometry/face_model.h"

namespace {

using namespace forge_geometry;

struct FaceGrid {
  std::array<std::array<std::array<float, 3>, 128>, 128> vertex;
};

// The scene's reading rule: vertex [i][j] takes the byte at 16384 - 128 i - j.
FaceGrid ReadFaceMap(const std::vector<uint8_t>& file) {
  FaceGrid grid;
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j < 128; ++j) {
      size_t offset = 16384 - 128 * i - j;
      int h = offset < file.size() ? file[offset] : -1;
      grid.vertex[i][j] = {i / 5.0f - 12.8f, j / 5.0f - 12.8f, h / 64.0f};
    }
  return grid;
}

void DrawFace(const FaceGrid& grid, GLenum mode) {
  glBegin(mode);
  for (int i = 0; i < 127; ++i)
    for (int j = 0; j < 127; ++j) {
      glTexCoord2f(i / 127.0f, j / 127.0f);
      glVertex3fv(grid.vertex[i][j].data());
      glTexCoord2f(i / 127.0f, (j + 1) / 127.0f);
      glVertex3fv(grid.vertex[i][j + 1].data());
      glTexCoord2f((i + 1) / 127.0f, (j + 1) / 127.0f);
      glVertex3fv(grid.vertex[i + 1][j + 1].data());
      glTexCoord2f((i + 1) / 127.0f, j / 127.0f);
      glVertex3fv(grid.vertex[i + 1][j].data());
    }
  glEnd();
}

struct Brightness {
  double centre, corner;
};

double MeanLuma(const std::vector<uint8_t>& rgb, int width, int x0, int y0, int size) {
  double sum = 0;
  for (int y = y0; y < y0 + size; ++y)
    for (int x = x0; x < x0 + size; ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    }
  return sum / (size * size);
}

TEST(FaceView, DrawnAsTheSceneDrawsItTheFaceStandsOutOfTheGround) {
  GlView view(640, 480);
  ASSERT_TRUE(view.ok()) << SDL_GetError();
  FaceGrid grid = ReadFaceMap(FaceMapFile(FaceHeights()));
  GLuint texture = LoadJpegTexture(EncodeJpeg(FacePicture()));
  ASSERT_NE(texture, 0u);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 640.0 / 480.0, 0.1, 100);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClearColor(0, 0, 0, 0);

  // Straight on from the plate's side, forehead up.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glTranslatef(0, 0, -34);
  glRotatef(-90, 0, 0, 1);
  glColor3f(1, 1, 1);
  DrawFace(grid, GL_QUADS);
  std::vector<uint8_t> front = view.ReadPixels();
  view.SavePng("face_front");
  // The face sits in the middle; its bronze is brighter than the dark ground at the picture's corner.
  EXPECT_GT(MeanLuma(front, 640, 300, 200, 40), MeanLuma(front, 640, 130, 30, 20) + 40);

  // From low down at the chin, looking up over the relief.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(22, 0, 12, 0, 0, 1, 0, 0, 1);
  DrawFace(grid, GL_QUADS);
  view.SavePng("face_from_chin");

  // From the side, so the profile shows.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(0, -26, 9, 0, 0, 1, 0, 0, 1);
  glRotatef(-90, 0, 0, 1);
  DrawFace(grid, GL_QUADS);
  view.SavePng("face_profile");

  // The line-drawn relief of the scene's opening, at full height.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(18, 10, 16, 0, 0, 1, 0, 0, 1);
  DrawFace(grid, GL_LINES);
  view.SavePng("face_lines");

  // The scene's low flight over the solid face before its first cut (front faces clockwise until then).
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  for (float t : {-3.0f, -1.0f, 0.0f, 1.5f, 3.0f, 5.0f}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(13 * std::sin(t / 10), 2 - (t + 2) * (t + 2) / 50, 10 * std::cos(t / 10) - 9, 13 * std::sin(t / 10 + 0.5),
              1.5, 10 * std::cos(t / 10 + 0.5) - 9, 0, 1, 0);
    glRotatef(-90, 1, 0, 0);
    glRotatef(-90, 0, 0, 1);
    DrawFace(grid, GL_QUADS);
    view.SavePng("face_flight_t" + std::to_string(static_cast<int>(std::lround(t * 10))));
  }

  // The scene's camera at T = 45 (relief seen from behind, spinning) and at the end, where the picture
  // of the face is seen flat with the camera turned so the forehead is up.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  for (float t : {20.0f, 45.0f, 90.0f}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (t < 37) {
      gluLookAt(3 * std::cos((t - 7.5) / 4), std::pow(std::cos((t - 8.5) / 6), 2) + 1, t - 22.5,
                3 * std::cos(t / 4.8) - 1, -2, 3, 0, 1, 0);
      glRotatef(180, 0, 0, 1);
      glRotatef(10 * std::cos(t / 2), 0, 0, 1);
      glRotatef(-90, 1, 0, 0);
      glRotatef(-90, 0, 0, 1);
    } else if (t < 80) {
      glTranslatef(0, 1, 3 * std::cos(t / 6) - 13);
      glRotatef(100, 1, 0, 0);
      glRotatef(5 * t, 0, 0, 1);
    } else {
      glTranslatef(0, 1, -30);
      glRotatef(100 + 80 * std::pow(std::sin((t - 80) / 7), 2), 1, 0, 0);
      glRotatef(90, 0, 0, 1);
    }
    DrawFace(grid, GL_QUADS);
    view.SavePng("face_scene_t" + std::to_string(static_cast<int>(t)));
  }
  glDisable(GL_CULL_FACE);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &texture);
}

}  // namespace
