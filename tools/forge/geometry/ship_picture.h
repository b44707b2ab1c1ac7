#pragma once
// "ship.jpg": the environment the ship's hull reflects, laid out as a sphere map (the picture of a mirror
// ball): sky and strip lights above the horizon line, a dark floor below. Rows run from the floor (top,
// t = 0) to the sky (bottom), as sphere-map coordinates place them.
#include "tools/forge/geometry/rgb_picture.h"

namespace forge_geometry {

constexpr int kShipPictureSize = 256;

RgbPicture ShipPicture();

}  // namespace forge_geometry
