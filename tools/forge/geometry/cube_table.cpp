#include "tools/forge/geometry/cube_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/forge/geometry/value_noise.h"

namespace forge_geometry {

std::string CubeTable() {
  std::string table;
  table.reserve(kCubeGridSize * kCubeGridSize * kCubeGridSize * kCubeRecordSize);
  for (int i = 0; i < kCubeGridSize; ++i)
    for (int j = 0; j < kCubeGridSize; ++j)
      for (int k = 0; k < kCubeGridSize; ++k) {
        // Sizes follow a slow noise through the grid, so big cubes gather in clusters between airy
        // stretches of small ones, with a little jitter per cube. A cube's edge is size / 720 on a grid of
        // spacing 2: up to 760 even a cube spinning about its diagonal stays clear of its neighbours.
        double cluster =
            std::clamp((FractalNoise(i * 0.45 + k * 0.2, j * 0.45 + k * 0.37, 3, 21) - 0.25) / 0.5, 0.0, 1.0);
        double jitter = HashUnit(i * 10 + j, k, 22) - 0.5;
        int size =
            static_cast<int>(std::lround(std::clamp(50 + 660 * std::pow(cluster, 1.6) + 120 * jitter, 40.0, 740.0)));
        // Spin: mostly about one of the seven axes; one cube in twenty stands still.
        double pick = HashUnit(i * 10 + j, k, 23);
        int axis = pick < 0.05 ? 9 : static_cast<int>((pick - 0.05) / 0.95 * 7);
        // The camera flies along x = y = 5, between the cells 2 and 3 of i and j: small cubes there keep
        // its corridor open so the view reaches deep into the grid.
        if ((i == 2 || i == 3) && (j == 2 || j == 3)) size = std::min(size, 80 + size / 4);
        // The core cell glows in the middle of the show: give it a solid size.
        if (i == 3 && j == 3 && k == 4) size = 520, axis = 6;
        char record[32];
        std::snprintf(record, sizeof record, "%03d%d", size, std::min(axis, 9));
        table += record;
      }
  return table;
}

}  // namespace forge_geometry
