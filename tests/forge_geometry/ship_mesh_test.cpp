// The ship model: the tables the program compiles are what the forge makes now, and they form a closed,
// outward-wound hull of the stated layout and bounds with unit normals, smooth on the hull, sharp at edges.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "scenes/ship/ship_mesh.h"
#include "tools/forge/geometry/ship_model.h"
#include "tools/forge/geometry/ship_source.h"

namespace {

using namespace forge_geometry;

using Vec = std::array<double, 3>;
Vec At(const float (*table)[3], int index) { return {table[index][0], table[index][1], table[index][2]}; }
Vec Sub(Vec a, Vec b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(Vec a, Vec b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
double Dot(Vec a, Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST(ShipMesh, TheCompiledTablesAreWhatTheForgeMakes) {
  std::ifstream in(std::string(TALVORA_TEST_DIR) + "/../../scenes/ship/generated/ship_mesh.cpp", std::ios::binary);
  ASSERT_TRUE(in) << "scenes/ship/generated/ship_mesh.cpp is missing";
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_TRUE(committed.str() == ShipMeshSource(BuildShipModel()))
      << "scenes/ship/generated/ship_mesh.cpp is out of date: run `build/tools/forge/talvora-forge scenes/ship/generated ship-source`";
  // And the program's copy carries the same tables.
  ShipModel model = BuildShipModel();
  ASSERT_EQ(ShipMesh.triangleCount, static_cast<int>(model.triangles.size()));
  ASSERT_EQ(ShipMesh.vertexCount, static_cast<int>(model.vertices.size()));
  ASSERT_EQ(ShipMesh.normalCount, static_cast<int>(model.normals.size()));
  for (int v = 0; v < ShipMesh.vertexCount; ++v)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(ShipMesh.vertices[v][c], model.vertices[v][c]) << v;
  for (int n = 0; n < ShipMesh.normalCount; ++n)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(ShipMesh.normals[n][c], model.normals[n][c]) << n;
}

TEST(ShipMesh, LayoutBoundsAndUnitNormals) {
  EXPECT_GE(ShipMesh.triangleCount, 2000);
  EXPECT_LE(ShipMesh.triangleCount, 9000);
  EXPECT_LT(ShipMesh.vertexCount, 32768);
  EXPECT_LT(ShipMesh.normalCount, 32768);
  float low[3] = {1, 1, 1}, high[3] = {-1, -1, -1};
  for (int v = 0; v < ShipMesh.vertexCount; ++v)
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], ShipMesh.vertices[v][c]);
      high[c] = std::max(high[c], ShipMesh.vertices[v][c]);
    }
  for (int c = 0; c < 2; ++c) {
    EXPECT_GE(low[c], -0.3456f);
    EXPECT_LE(high[c], 0.3456f);
  }
  EXPECT_GE(low[2], -0.5f);
  EXPECT_LE(high[2], 0.5f);
  // It uses its room: wings nearly to the side limits, nose and nozzles near the ends.
  EXPECT_GT(high[0] - low[0], 0.6f);
  EXPECT_GT(high[2] - low[2], 0.95f);
  // Centred across, and the needle nose is the foremost point.
  EXPECT_NEAR(low[0], -high[0], 1e-6);
  for (int v = 0; v < ShipMesh.vertexCount; ++v) {
    if (ShipMesh.vertices[v][2] == low[2]) {
      EXPECT_LT(std::hypot(ShipMesh.vertices[v][0], ShipMesh.vertices[v][1]), 0.05);
    }
  }
  for (int n = 0; n < ShipMesh.normalCount; ++n)
    EXPECT_NEAR(std::sqrt(Dot(At(ShipMesh.normals, n), At(ShipMesh.normals, n))), 1.0, 1e-5) << n;
  for (int t = 0; t < ShipMesh.triangleCount; ++t)
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(ShipMesh.triangles[t].vertex[k], 0);
      ASSERT_LT(ShipMesh.triangles[t].vertex[k], ShipMesh.vertexCount);
      ASSERT_GE(ShipMesh.triangles[t].normal[k], 0);
      ASSERT_LT(ShipMesh.triangles[t].normal[k], ShipMesh.normalCount);
    }
}

TEST(ShipMesh, EveryPartIsClosedAndWoundOutward) {
  // Each edge, taken in the direction its triangle winds, must be met once in the opposite direction by
  // its neighbour: the hull has no holes and no triangle turned inside out against its neighbours.
  std::map<std::pair<int, int>, int> edges;
  double volume = 0;
  for (int t = 0; t < ShipMesh.triangleCount; ++t) {
    const ShipTriangle& tri = ShipMesh.triangles[t];
    for (int k = 0; k < 3; ++k) ++edges[{tri.vertex[k], tri.vertex[(k + 1) % 3]}];
    Vec a = At(ShipMesh.vertices, tri.vertex[0]), b = At(ShipMesh.vertices, tri.vertex[1]),
        c = At(ShipMesh.vertices, tri.vertex[2]);
    double area = std::sqrt(Dot(Cross(Sub(b, a), Sub(c, a)), Cross(Sub(b, a), Sub(c, a))));
    EXPECT_GT(area, 1e-9) << "degenerate triangle " << t;
    volume += Dot(a, Cross(b, c)) / 6;
  }
  int unmatched = 0;
  for (const auto& [edge, count] : edges)
    if (count != 1 || edges.count({edge.second, edge.first}) == 0 || edges.at({edge.second, edge.first}) != 1)
      ++unmatched;
  EXPECT_EQ(unmatched, 0);
  EXPECT_GT(volume, 0.005);  // outward: the enclosed volume comes out positive
}

TEST(ShipMesh, SmoothNormalsOnTheHullSharpOnesAtItsEdges) {
  // Corner normals lean with their face (outward), and where two faces meet along a smooth stretch of
  // hull the shared corners share one normal, while at creases (wing edges, nozzle rims) they differ.
  std::map<int, std::set<int>> normalsAt;
  int leaningOut = 0, corners = 0;
  for (int t = 0; t < ShipMesh.triangleCount; ++t) {
    const ShipTriangle& tri = ShipMesh.triangles[t];
    Vec a = At(ShipMesh.vertices, tri.vertex[0]), b = At(ShipMesh.vertices, tri.vertex[1]),
        c = At(ShipMesh.vertices, tri.vertex[2]);
    Vec face = Cross(Sub(b, a), Sub(c, a));
    for (int k = 0; k < 3; ++k) {
      normalsAt[tri.vertex[k]].insert(tri.normal[k]);
      leaningOut += Dot(face, At(ShipMesh.normals, tri.normal[k])) > 0;
      ++corners;
    }
  }
  EXPECT_EQ(leaningOut, corners);
  int smooth = 0, creased = 0;
  for (const auto& [vertex, normals] : normalsAt) (normals.size() == 1 ? smooth : creased)++;
  EXPECT_GT(smooth, ShipMesh.vertexCount * 3 / 4);
  EXPECT_GT(creased, 200);
}

}  // namespace
