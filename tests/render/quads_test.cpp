// The kit's textured quads as GL receives them, read back through feedback mode: where each corner lies,
// which texture coordinate it carries, and that the faces wind counter-clockwise (front facing).
#include "render/quads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gl_context.h"

namespace {

constexpr int Viewport = 64;

// A corner in object coordinates with its texture coordinate.
struct Corner {
  float x, y, s, t;
};

struct FedBackVertex {
  float x, y, s, t;  // x, y in window pixels
};

// The polygons GL makes of `draw`, with identity matrices over a Viewport x Viewport window.
std::vector<std::vector<FedBackVertex>> FeedBack(const std::function<void()>& draw) {
  glViewport(0, 0, Viewport, Viewport);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  std::vector<GLfloat> buffer(1024);
  glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  // Each vertex: x, y, z, RGBA, then s, t, r, q.
  constexpr int VertexFloats = 3 + 4 + 4;
  std::vector<std::vector<FedBackVertex>> polygons;
  for (GLint i = 0; i < used;) {
    EXPECT_EQ(GLenum(buffer[i]), GLenum(GL_POLYGON_TOKEN));
    if (GLenum(buffer[i]) != GL_POLYGON_TOKEN) break;
    const int count = int(buffer[i + 1]);
    std::vector<FedBackVertex>& polygon = polygons.emplace_back();
    for (int k = 0; k < count; ++k) {
      const GLfloat* v = &buffer[i + 2 + k * VertexFloats];
      polygon.push_back({v[0], v[1], v[7], v[8]});
    }
    i += 2 + count * VertexFloats;
  }
  return polygons;
}

float SignedArea(const std::vector<FedBackVertex>& polygon) {
  float area = 0;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const FedBackVertex& a = polygon[k];
    const FedBackVertex& b = polygon[(k + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

class QuadsTest : public GlContextTest {};

TEST_F(QuadsTest, EachCornerCarriesItsTextureCoordinateAndTheFaceIsFront) {
  struct Case {
    std::string shape;
    std::function<void()> draw;
    Corner corners[4];  // bottom left, bottom right, top right, top left
  } cases[] = {
      {"DrawRect(1, 0.5)",
       [] { DrawRect(1, 0.5f); },
       {{-0.5f, -0.25f, 0, 0}, {0.5f, -0.25f, 1, 0}, {0.5f, 0.25f, 1, 1}, {-0.5f, 0.25f, 0, 1}}},
      {"DrawQuadFlipped(1)",
       [] { DrawQuadFlipped(1); },
       {{-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {0.5f, 0.5f, 1, 0}, {-0.5f, 0.5f, 0, 0}}},
      {"DrawRectTiled(1.5, 1)",
       [] { DrawRectTiled(1.5f, 1); },
       {{-0.75f, -0.5f, 0, 0}, {0.75f, -0.5f, 1.5f, 0}, {0.75f, 0.5f, 1.5f, 1}, {-0.75f, 0.5f, 0, 1}}},
      {"DrawTiledQuad(1, 3, 2)",
       [] { DrawTiledQuad(1, 3, 2); },
       {{-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 3, 0}, {0.5f, 0.5f, 3, 2}, {-0.5f, 0.5f, 0, 2}}},
      {"DrawRectScrolled(1, 0.5, 0.25, 0.5)",
       [] { DrawRectScrolled(1, 0.5f, 0.25f, 0.5f); },
       {{-0.5f, -0.25f, 0.25f, 0.5f},
        {0.5f, -0.25f, 1.25f, 0.5f},
        {0.5f, 0.25f, 1.25f, 1.5f},
        {-0.5f, 0.25f, 0.25f, 1.5f}}},
      // Repeated six times along t and scrolled back by a quarter, as a tunnel's ceiling.
      {"DrawRectTextured(1, 1, 0, -0.25, 1, 5.75)",
       [] { DrawRectTextured(1, 1, 0, -0.25f, 1, 5.75f); },
       {{-0.5f, -0.5f, 0, -0.25f}, {0.5f, -0.5f, 1, -0.25f}, {0.5f, 0.5f, 1, 5.75f}, {-0.5f, 0.5f, 0, 5.75f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    const auto polygons = FeedBack(c.draw);
    ASSERT_FALSE(polygons.empty());
    for (const auto& polygon : polygons) EXPECT_GT(SignedArea(polygon), 0) << "wound clockwise: culled as a back face";
    // Every vertex GL received is one of the four corners, with that corner's texture coordinate; each corner
    // is there.
    bool seen[4] = {};
    for (const auto& polygon : polygons)
      for (const FedBackVertex& v : polygon) {
        int match = -1;
        for (int k = 0; k < 4; ++k) {
          const float x = (c.corners[k].x + 1) * Viewport / 2, y = (c.corners[k].y + 1) * Viewport / 2;
          if (std::abs(v.x - x) < 0.01f && std::abs(v.y - y) < 0.01f) match = k;
        }
        ASSERT_GE(match, 0) << "a vertex at " << v.x << ", " << v.y;
        seen[match] = true;
        EXPECT_FLOAT_EQ(v.s, c.corners[match].s) << "corner " << match;
        EXPECT_FLOAT_EQ(v.t, c.corners[match].t) << "corner " << match;
      }
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(seen[k]) << "corner " << k;
  }
}

}  // namespace
