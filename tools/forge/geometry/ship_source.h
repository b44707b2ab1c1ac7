#pragma once
// Writes the ship as the C++ source the program compiles (the tables behind scenes/ship/ship_mesh.h).
#include <string>

#include "tools/forge/geometry/ship_model.h"

namespace forge_geometry {

constexpr const char* kShipSourceName = "ship_mesh.cpp";

std::string ShipMeshSource(const ShipModel& model);

}  // namespace forge_geometry
