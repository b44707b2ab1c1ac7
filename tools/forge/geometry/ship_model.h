#pragma once
// The ship that SHIP flies past the camera: a fighter with a long nose, canopy, swept wings with wingtip
// guns, canards, two engine pods and twin tail fins. Nose toward -z, engines toward +z, up +y; it fits
// inside x, y within +-0.3456 and z within +-0.5.
//
// Triangles index a vertex table and a normal table separately: a corner on a sharp edge shares its
// position with its neighbours but takes the normal of its own side, while corners on the smooth hull
// share one averaged normal.
#include <array>
#include <cstdint>
#include <vector>

namespace forge_geometry {

struct ShipModel {
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<float, 3>> normals;
  struct Triangle {
    std::array<int16_t, 3> vertex;  // counter-clockwise seen from outside
    std::array<int16_t, 3> normal;  // normal[k] belongs to vertex[k]
  };
  std::vector<Triangle> triangles;
};

constexpr float kShipHalfWidth = 0.3456f;  // x and y
constexpr float kShipHalfLength = 0.5f;    // z

// Corners whose faces meet at less than this angle share a smooth normal.
constexpr double kShipSmoothingDegrees = 40.0;

ShipModel BuildShipModel();

}  // namespace forge_geometry
