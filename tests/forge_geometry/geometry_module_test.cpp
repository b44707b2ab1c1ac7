// The forge program's geometry module writes its files under the names the scenes open, with the bytes
// the generators make, and every one of them goes into the loading pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/forge/geometry/cube_table.h"
#include "tools/forge/geometry/face_model.h"
#include "tools/forge/geometry/pack_contents.h"
#include "tools/forge/geometry/ship_model.h"
#include "tools/forge/geometry/ship_source.h"

namespace {

namespace fs = std::filesystem;
using namespace forge_geometry;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, which
// then fails the comparison.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output path is single-quoted so that spaces in it reach the forge as one argument; the
// result is std::system's status, 0 when the shell ran the forge and it exited with 0.
int RunForge(const fs::path& output, const std::string& module) {
  std::string command =
      std::string(TALVORA_BINARY_DIR) + "/tools/forge/talvora-forge '" + output.string() + "' " + module;
  return std::system(command.c_str());
}

TEST(GeometryModule, WritesTheFaceTheCubeTableTheShipPictureAndTheNotes) {
  fs::path output = fs::path(TALVORA_BINARY_DIR) / "forge_geometry_module_out";
  // Clearing the directory first keeps files from an earlier run out of the listing below.
  fs::remove_all(output);
  ASSERT_EQ(RunForge(output, "geometry"), 0);
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(output)) written.insert(entry.path().filename().string());
  // The set must match exactly, so a missing file and an extra file both fail.
  EXPECT_EQ(written, (std::set<std::string>{"face.map", "face.jpg", "data", "ship.jpg", "readme.txt", "licence.txt"}));
  for (const std::string& name : written)
    EXPECT_NE(std::find(LoadingPackEntries().begin(), LoadingPackEntries().end(), name), LoadingPackEntries().end())
        << name;
  std::vector<uint8_t> faceMap = FaceMapFile(FaceHeights());
  EXPECT_EQ(ReadAll(output / "face.map"), std::string(faceMap.begin(), faceMap.end()));
  EXPECT_EQ(ReadAll(output / "data"), CubeTable());
  // The JPEGs are only checked for the JPEG start-of-image marker; their pixels are checked by the
  // face picture tests.
  EXPECT_EQ(ReadAll(output / "face.jpg").substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(ReadAll(output / "ship.jpg").substr(0, 3), "\xFF\xD8\xFF");
  fs::remove_all(output);
}

TEST(GeometryModule, ShipSourceWritesTheGeneratedSourceAlone) {
  fs::path output = fs::path(TALVORA_BINARY_DIR) / "forge_geometry_ship_source_out";
  fs::remove_all(output);
  ASSERT_EQ(RunForge(output, "ship-source"), 0);
  EXPECT_EQ(ReadAll(output / kShipSourceName), ShipMeshSource(BuildShipModel()));
  // Exactly one entry: the ship-source module writes nothing besides the generated source.
  EXPECT_EQ(std::distance(fs::directory_iterator(output), fs::directory_iterator()), 1);
  fs::remove_all(output);
}

}  // namespace
