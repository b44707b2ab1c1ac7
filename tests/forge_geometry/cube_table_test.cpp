// The cube table as CUBESHOW reads it: 1,000 records of three size digits and one axis digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "tools/forge/geometry/cube_table.h"

namespace {

using forge_geometry::CubeTable;

struct Cube {
  int size, axis;
};

Cube Record(const std::string& table, int i, int j, int k) {
  const char* r = &table[(i * 100 + j * 10 + k) * 4];
  return {(r[0] - '0') * 100 + (r[1] - '0') * 10 + (r[2] - '0'), r[3] - '0'};
}

TEST(CubeTable, HoldsExactlyOneThousandRecordsOfFourDigits) {
  std::string table = CubeTable();
  ASSERT_EQ(table.size(), 4000u);
  EXPECT_TRUE(
      std::all_of(table.begin(), table.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
  EXPECT_EQ(table, CubeTable());
}

TEST(CubeTable, CubesVaryInSizeAndSpinAboutEveryAxisWithoutTouching) {
  std::string table = CubeTable();
  std::set<int> axes;
  int still = 0, smallest = 999, largest = 0;
  std::set<int> sizeBands;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      for (int k = 0; k < 10; ++k) {
        Cube cube = Record(table, i, j, k);
        if (cube.axis <= 6)
          axes.insert(cube.axis);
        else
          ++still;
        smallest = std::min(smallest, cube.size);
        largest = std::max(largest, cube.size);
        sizeBands.insert(cube.size / 100);
        // Edge size / 720 on a grid of spacing 2: a cube spinning about its diagonal sweeps a sphere of
        // radius edge * sqrt(3) / 2, which must stay within its own cell.
        EXPECT_LE(cube.size / 720.0 * std::sqrt(3.0) / 2, 1.0) << i << j << k;
        EXPECT_GT(cube.size, 0) << i << j << k;
      }
  EXPECT_EQ(axes.size(), 7u);
  EXPECT_GT(still, 0);    // a few cubes stand still...
  EXPECT_LT(still, 100);  // ...but the grid is alive
  EXPECT_GE(sizeBands.size(), 6u);
  EXPECT_LT(smallest, 200);
  EXPECT_GT(largest, 600);
}

TEST(CubeTable, TheGlowingCoreCellIsASpinningCubeOfSolidSize) {
  Cube core = Record(CubeTable(), 3, 3, 4);
  EXPECT_GE(core.size, 400);
  EXPECT_LE(core.axis, 6);
}

}  // namespace
