// The forge module that writes every picture the program loads.
#include <cstdio>

#include "tools/forge/forge_module.h"
#include "tools/forge/pictures/catalogue.h"
#include "tools/forge/pictures/image_files.h"

namespace {

// Builds, encodes and writes each catalogue picture in turn into the output directory; the first
// failure returns false and stops the loop, so later pictures are not written.
bool WritePictures(const std::filesystem::path& outputDir) {
  for (const PictureSpec& spec : PictureCatalogue()) {
    std::vector<uint8_t> bytes;
    if (!EncodePicture(spec, MakePicture(spec), bytes)) {
      std::fprintf(stderr, "talvora-forge: cannot encode %s\n", spec.name.c_str());
      return false;
    }
    if (!WriteFile(outputDir / spec.name, bytes)) return false;
  }
  return true;
}

// Registers WritePictures under the name "pictures" when this object is constructed at namespace
// scope.
const ForgeModuleRegistration registration("pictures", 10, WritePictures);

}  // namespace
