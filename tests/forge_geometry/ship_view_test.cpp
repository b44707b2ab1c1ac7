// Draws the ship the program compiles, lit by its normals and sphere-mapped as SHIP draws it, and saves
// the views as PNGs to look at.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "scenes/ship/ship_mesh.h"
#include "tests/forge_geometry/gl_view.h"
#include "tools/forge/geometry/rgb_picture.h"
#include "tools/forge/geometry/ship_picture.h"

namespace {

// Sends every ShipMesh triangle in one immediate-mode batch. Each corner looks up its normal and
// its vertex through separate index arrays, so a corner's normal need not share its vertex's
// index. glNormal3fv must come before glVertex3fv, because a vertex takes whatever normal is
// current when it is issued.
void DrawShip() {
  glBegin(GL_TRIANGLES);
  for (int t = 0; t < ShipMesh.triangleCount; ++t)
    for (int k = 0; k < 3; ++k) {
      glNormal3fv(ShipMesh.normals[ShipMesh.triangles[t].normal[k]]);
      glVertex3fv(ShipMesh.vertices[ShipMesh.triangles[t].vertex[k]]);
    }
  glEnd();
}

// A camera orientation in degrees, with the name that labels failures and the saved PNG.
struct Pose {
  const char* name;
  float yaw, pitch, roll;
};

// Steps through the buffer three bytes at a time and counts each pixel whose R+G+B sum is above
// 30.
int CountLitPixels(const std::vector<uint8_t>& rgb) {
  int lit = 0;
  for (size_t p = 0; p < rgb.size(); p += 3) lit += rgb[p] + rgb[p + 1] + rgb[p + 2] > 30;
  return lit;
}

// A 640x480 perspective with near plane 0.1 and far plane 90. Back faces are culled with
// counter-clockwise fronts, so only outward-wound triangles show.
void SetUpView() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 640.0 / 480.0, 0.1, 90);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glShadeModel(GL_SMOOTH);
  glClearColor(0.05f, 0.05f, 0.08f, 1);
}

const Pose kPoses[] = {
    {"ship_three_quarter", 35, 20, 0}, {"ship_nose_on", 180, 15, 0},     {"ship_side", 90, 0, 0},
    {"ship_above", 0, 90, 0},          {"ship_from_behind", -20, 10, 0}, {"ship_below_banked", 150, -25, 40},
};

// Resets the modelview and puts the ship 1.5 units in front of the eye. Each glRotatef multiplies
// on the right, so vertices are rolled first, then yawed, then pitched about the eye's x axis.
void PlacePose(const Pose& pose) {
  glLoadIdentity();
  glTranslatef(0, 0, -1.5f);
  glRotatef(pose.pitch, 1, 0, 0);
  glRotatef(pose.yaw, 0, 1, 0);
  glRotatef(pose.roll, 0, 0, 1);
}

TEST(ShipView, LitByItsNormalsTheShipFillsItsShapeFromEveryAngle) {
  GlView view(640, 480);
  ASSERT_TRUE(view.ok()) << SDL_GetError();
  SetUpView();
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  // A w of 0 makes LIGHT0 directional, shining along (0.5, 0.8, 0.6), with no falloff.
  const GLfloat light[] = {0.5f, 0.8f, 0.6f, 0}, ambient[] = {0.15f, 0.15f, 0.18f, 1},
                diffuse[] = {0.85f, 0.85f, 0.8f, 1};
  const GLfloat specular[] = {0.6f, 0.6f, 0.6f, 1}, shininess[] = {40};
  // Only the front material's specular and shininess are set; its ambient and diffuse stay at
  // their defaults.
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT, GL_SHININESS, shininess);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  for (const Pose& pose : kPoses) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The light is placed under an identity modelview, before PlacePose rotates the ship, so it
    // stays fixed to the eye while the ship turns.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    PlacePose(pose);
    DrawShip();
    // With outward winding and culling on, the hull covers a solid patch of the frame from every side;
    // inside-out triangles would leave it mostly background.
    EXPECT_GT(CountLitPixels(view.ReadPixels()), 2000) << pose.name;
    view.SavePng(pose.name);
  }
  glDisable(GL_LIGHTING);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ShipView, SphereMappedWithItsPictureAsTheSceneDrawsIt) {
  GlView view(640, 480);
  ASSERT_TRUE(view.ok()) << SDL_GetError();
  SetUpView();
  // The ship picture is encoded to JPEG and loaded back as a texture; a name of 0 means loading
  // failed.
  GLuint texture = LoadJpegTexture(forge_geometry::EncodeJpeg(forge_geometry::ShipPicture()));
  ASSERT_NE(texture, 0u);
  glEnable(GL_TEXTURE_2D);
  // Sphere mapping makes s and t from eye-space normals, so the glNormal3fv calls in DrawShip
  // drive the texture coordinates.
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  // A white current colour leaves the texture's colours as they are when lighting is off.
  glColor4f(1, 1, 1, 1);
  for (const Pose& pose : kPoses) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PlacePose(pose);
    DrawShip();
    view.SavePng(std::string(pose.name) + "_mapped");
  }
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glDeleteTextures(1, &texture);
}

}  // namespace
