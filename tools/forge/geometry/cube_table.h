#pragma once
// The cube table "data" that CUBESHOW reads: for each cell (i, j, k) of its 10 x 10 x 10 grid, record
// i * 100 + j * 10 + k holds four ASCII digits: the cube's size 0..999 (three digits, hundreds first) and
// its spin axis code (0..6 name an axis; any other digit leaves the cube still).
#include <string>

namespace forge_geometry {

constexpr int kCubeGridSize = 10;
constexpr int kCubeRecordSize = 4;

std::string CubeTable();

}  // namespace forge_geometry
