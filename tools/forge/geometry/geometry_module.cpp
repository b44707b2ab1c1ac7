// The forge modules of the geometry content:
//   geometry     face.map, face.jpg (one face model), data (the cube table), ship.jpg and the two notes
//   ship-source  ship_mesh.cpp, the ship model as source; the program compiles the copy committed in
//                scenes/ship/generated/, regenerated with `talvora-forge scenes/ship/generated ship-source` (a test keeps them equal)
#include <cstdio>
#include <fstream>
#include <string_view>

#include "tools/forge/forge_module.h"
#include "tools/forge/geometry/cube_table.h"
#include "tools/forge/geometry/data_notes.h"
#include "tools/forge/geometry/face_model.h"
#include "tools/forge/geometry/ship_model.h"
#include "tools/forge/geometry/ship_picture.h"
#include "tools/forge/geometry/ship_source.h"

namespace forge_geometry {
namespace {

bool WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "talvora-forge: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteJpeg(const std::filesystem::path& path, const RgbPicture& picture) {
  std::vector<uint8_t> jpeg = EncodeJpeg(picture);
  if (jpeg.empty()) {
    std::fprintf(stderr, "talvora-forge: cannot encode %s\n", path.c_str());
    return false;
  }
  return WriteFile(path, jpeg);
}

bool RunGeometry(const std::filesystem::path& outputDir) {
  return WriteFile(outputDir / "face.map", FaceMapFile(FaceHeights())) &&
         WriteJpeg(outputDir / "face.jpg", FacePicture()) && WriteFile(outputDir / "data", CubeTable()) &&
         WriteJpeg(outputDir / "ship.jpg", ShipPicture()) && WriteFile(outputDir / kDataReadmeName, DataReadme()) &&
         WriteFile(outputDir / kDataLicenceName, DataLicence());
}

bool RunShipSource(const std::filesystem::path& outputDir) {
  return WriteFile(outputDir / kShipSourceName, ShipMeshSource(BuildShipModel()));
}

const ForgeModuleRegistration geometry("geometry", 30, RunGeometry);
const ForgeModuleRegistration shipSource("ship-source", 31, RunShipSource);

}  // namespace
}  // namespace forge_geometry
