// The forge module `packs`: packs the content of the output folder into the two data packs beside it,
// "data.pk2" (the start-up pack) and "data.pk1" (the loading pack), by the lists of pack_contents.cpp.
// Entries are stored, each encrypted on its own with the pack password, so the program can unpack one
// entry per frame. Every entry carries the same fixed time stamp, so the packs are the same bytes on
// every run. Files of the output folder that no list names (the generated ship source) are not packed.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pack/writer.h"
#include "tools/forge/forge_module.h"
#include "tools/forge/geometry/pack_contents.h"
#include "tools/forge/install/install_folder.h"

namespace forge_install {

std::filesystem::path InstallFolderOf(const std::filesystem::path& dataDir) {
  std::filesystem::path absolute = std::filesystem::absolute(dataDir).lexically_normal();
  // "content/Data/" has an empty last component after normalising; its parent is "content/Data".
  if (absolute.filename().empty()) absolute = absolute.parent_path();
  return absolute.parent_path();
}

namespace {

bool WritePack(const std::filesystem::path& packPath, const std::filesystem::path& dataDir,
               const std::vector<std::string>& names) {
  PackWriter writer;
  if (!writer.Open(packPath.string(), kPackPassword)) {
    std::fprintf(stderr, "talvora-forge: %s\n", writer.error().c_str());
    return false;
  }
  for (const std::string& name : names) {
    std::ifstream in(dataDir / name, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "talvora-forge: cannot read %s for %s\n", (dataDir / name).c_str(), packPath.c_str());
      return false;
    }
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (!writer.Add(name, bytes.data(), static_cast<uint32_t>(bytes.size()))) {
      std::fprintf(stderr, "talvora-forge: %s\n", writer.error().c_str());
      return false;
    }
  }
  if (!writer.Close()) {
    std::fprintf(stderr, "talvora-forge: %s\n", writer.error().c_str());
    return false;
  }
  return true;
}

bool WritePacks(const std::filesystem::path& dataDir) {
  std::filesystem::path folder = InstallFolderOf(dataDir);
  return WritePack(folder / kStartupPackName, dataDir, forge_geometry::StartupPackEntries()) &&
         WritePack(folder / kLoadingPackName, dataDir, forge_geometry::LoadingPackEntries());
}

// After every module that writes content.
const ForgeModuleRegistration registration("packs", 90, WritePacks);

}  // namespace
}  // namespace forge_install
