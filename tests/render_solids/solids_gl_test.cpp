// Our five solid shapes against freeglut's, drawn lit and with back faces culled into the same context:
// a different position, normal, winding or vertex order changes pixels. freeglut's glutInit needs an X
// display, so this runs under Xvfb and is skipped without one.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display_window.h"
#include "platform/frame_capture.h"
#include "render/solids.h"

namespace {

// Both Draw and the readback size depend on these, so the window, the viewport and the pixel
// buffers always agree.
constexpr int Width = 320, Height = 240;

// One shape drawn twice with the same arguments, once by our code and once by freeglut's, so any
// difference in pixels comes from the geometry alone.
struct ShapeCase {
  const char* name;
  // The numbers are picked per shape: the small 4x20 torus sits at 0.6, the dodecahedron at 6.0.
  double distance;  // from the eye, so the shape fills a good part of the picture
  std::function<void()> ours;
  std::function<void()> freeglut;
};

// gtest prints a parameter through this, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

const std::vector<ShapeCase>& Cases() {
  // Built once on first use and kept for the whole run. The cases with few slices and stacks (7x3,
  // 4x4, 10x3, 4x20) make every facet large enough that a wrong vertex shows.
  static const std::vector<ShapeCase> cases = {
      {"sphere_50x50", 3.5, [] { DrawSolidSphere(1, 50, 50); }, [] { glutSolidSphere(1, 50, 50); }},
      {"sphere_7x3", 3.5, [] { DrawSolidSphere(1.1, 7, 3); }, [] { glutSolidSphere(1.1, 7, 3); }},
      {"cube_unit", 2.5, [] { DrawSolidCube(1.0); }, [] { glutSolidCube(1.0); }},
      {"cube_odd_size", 2.0, [] { DrawSolidCube(0.731f); }, [] { glutSolidCube(0.731f); }},
      {"cone_20x20", 3.0, [] { DrawSolidCone(0.6, 1.4, 20, 20); }, [] { glutSolidCone(0.6, 1.4, 20, 20); }},
      {"cone_4x4", 1.2, [] { DrawSolidCone(0.05 * 4, 0.5, 4, 4); }, [] { glutSolidCone(0.05 * 4, 0.5, 4, 4); }},
      {"cone_10x3", 3.0, [] { DrawSolidCone(0.25, 2.1, 10, 3); }, [] { glutSolidCone(0.25, 2.1, 10, 3); }},
      {"torus_4x20", 0.6, [] { DrawSolidTorus(0.1, 0.05, 4, 20); }, [] { glutSolidTorus(0.1, 0.05, 4, 20); }},
      {"torus_12x24", 3.5, [] { DrawSolidTorus(0.3, 0.8, 12, 24); }, [] { glutSolidTorus(0.3, 0.8, 12, 24); }},
      {"dodecahedron", 6.0, [] { DrawSolidDodecahedron(); }, [] { glutSolidDodecahedron(); }},
  };
  return cases;
}

class SolidsTest : public testing::TestWithParam<ShapeCase> {
 protected:
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    // Without a display the suite leaves context null, and SetUp then skips every test instead of
    // failing it.
    if (!display || !*display) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // Fixed-function lighting, glShadeModel and glTranslated need the compatibility profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Draw relies on this depth buffer for GL_DEPTH_TEST.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    // The window stays hidden. With double buffering, glReadPixels reads the back buffer by
    // default, so no swap is needed.
    window = SDL_CreateWindow("solids", 0, 0, Width, Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    int argc = 1;
    char name[] = "solids_test";
    char* argv[] = {name, nullptr};
    // glutInit runs only when a context exists, so a skipped suite never touches freeglut.
    if (context) glutInit(&argc, argv);
  }
  static void TearDownTestSuite() {
    // The context is deleted before the window it was made on.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void SetUp() override {
    if (!context) GTEST_SKIP() << "no X display to start freeglut on";
  }

  // One lit frame of the shape, turned so that every kind of face shows, as RGB rows.
  static std::vector<unsigned char> Draw(const ShapeCase& shape, const std::function<void()>& draw, float turn) {
    // glTranslated and glRotatef below multiply onto the matrix ResizeViewport leaves, so both
    // pictures of a pair share it.
    ResizeViewport(Width, Height);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With back faces culled, a triangle wound the wrong way vanishes, so winding reaches the
    // pixels.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // w = 0 makes a directional light. It is set before the translate and rotate, so it stays
    // fixed while the shape turns.
    const GLfloat light[] = {0.4f, 0.7f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glTranslated(0, 0, -shape.distance);
    // The axis is not along any coordinate axis, so over the four turns faces of every orientation
    // face the eye.
    glRotatef(turn, 1.0f, 0.6f, 0.2f);
    draw();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    std::vector<unsigned char> pixels(size_t(Width) * Height * 3);
    // With alignment 1, rows are packed tightly, so the buffer of Width * Height * 3 bytes is
    // exactly large enough for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  // Counts pixels, not bytes, by stepping over RGB triples. Both pictures must be the same size,
  // since only a's length is checked.
  static size_t DifferentPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 3)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++count;
    return count;
  }
  static size_t ShapePixels(const std::vector<unsigned char>& picture) {
    // The clear color is a gray with equal channels, so one byte of the corner pixel stands for
    // all three channels of the background.
    std::vector<unsigned char> empty(picture.size());
    for (size_t i = 0; i < empty.size(); ++i) empty[i] = picture[0];  // the corner is background
    return DifferentPixels(picture, empty);
  }
  // TALVORA_TEST_SHOTS=dir keeps both pictures for looking at them.
  static void SaveShot(const std::string& name, const std::vector<unsigned char>& pixels) {
    // Nothing is written unless the variable is set.
    if (const char* folder = std::getenv("TALVORA_TEST_SHOTS"))
      WriteRgbPng(std::string(folder) + "/" + name + ".png", Width, Height, pixels.data());
  }

  // These are shared by every test of the suite, set once in SetUpTestSuite and checked by SetUp.
  static inline SDL_Window* window = nullptr;
  static inline SDL_GLContext context = nullptr;
};

TEST_P(SolidsTest, SamePixelsAsFreeglutFromSeveralSides) {
  const ShapeCase& shape = GetParam();
  for (float turn : {0.0f, 70.0f, 160.0f, 250.0f}) {
    SCOPED_TRACE("turned " + std::to_string(int(turn)) + " degrees");
    // Both are drawn into the same context from the same state, freeglut's first.
    const auto theirs = Draw(shape, shape.freeglut, turn);
    const auto ours = Draw(shape, shape.ours, turn);
    // Without enough shape on screen, two empty pictures would match and the test would pass for
    // nothing.
    EXPECT_GT(ShapePixels(theirs), size_t(400)) << "the shape should fill part of the picture";
    EXPECT_EQ(DifferentPixels(ours, theirs), size_t(0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // One angle is enough to look at by eye.
    if (turn == 70.0f) {
      SaveShot(std::string(shape.name) + "_freeglut", theirs);
      SaveShot(std::string(shape.name) + "_ours", ours);
    }
  }
  // Like freeglut, the shapes leave no client array enabled behind them.
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  // A client array left enabled would change what the next draw call reads.
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

// The comparison sees winding: the same shape with the other winding culled shows other pixels.
TEST_P(SolidsTest, ReversedWindingShowsInThePicture) {
  const ShapeCase& shape = GetParam();
  const auto theirs = Draw(shape, shape.freeglut, 70.0f);
  const auto reversed = Draw(
      shape,
      [&] {
        // Making clockwise faces the front flips which faces are culled. The default is restored
        // so that later draws are not affected.
        glFrontFace(GL_CW);
        shape.ours();
        glFrontFace(GL_CCW);
      },
      70.0f);
  // More than 100 differing pixels shows that the comparison can tell the two windings apart.
  EXPECT_GT(DifferentPixels(reversed, theirs), size_t(100));
}

// Each case's name becomes the test's suffix, so names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SolidsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
