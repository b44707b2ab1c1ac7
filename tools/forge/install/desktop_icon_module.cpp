// The forge module `desktop-icon`: talvora.png beside the given folder, the 256 x 256 icon of the desktop
// entry: the product's emblem on a dark disc, its glow fading out over a transparent ground. Not part of an
// installation folder's content, so the content run leaves it out; the install rules run it on its own.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/forge/forge_module.h"
#include "tools/forge/install/install_folder.h"
#include "tools/forge/pictures/makers.h"

namespace forge_install {
namespace {

constexpr int kIconSide = 256;

// The emblem is light added over black. Inside a dark disc it is drawn over that disc, opaque; outside, where
// only its glow reaches, the brightest channel becomes the opacity and the colour is divided by it, so the
// glow over any desktop looks as it does over black. The disc keeps the pale emblem readable on light desktops.
std::vector<uint8_t> IconPixels(const Image& emblem) {
  const Rgb ground{0.02f, 0.03f, 0.08f};
  std::vector<uint8_t> rgba;
  rgba.reserve(emblem.px.size() * 4);
  for (int y = 0; y < emblem.height; ++y)
    for (int x = 0; x < emblem.width; ++x) {
      const Rgb c = emblem.at(x, y);
      float d = std::hypot(x + 0.5f - emblem.width * 0.5f, y + 0.5f - emblem.height * 0.5f) / (emblem.width * 0.5f);
      float disc = SmoothStep(0.86f, 0.84f, d);
      float glow = std::clamp(std::max({c.r, c.g, c.b}), 0.0f, 1.0f);
      float alpha = disc + (1 - disc) * glow;
      // Opaque part: the emblem over the ground; glow part: the emblem's own light (glow * colour / glow).
      Rgb mixed = (ground + c) * disc + c * (1 - disc);
      float divide = alpha > 0 ? 1 / alpha : 0;
      for (float channel : {mixed.r * divide, mixed.g * divide, mixed.b * divide, alpha})
        rgba.push_back(uint8_t(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f));
    }
  return rgba;
}

bool WriteDesktopIcon(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = InstallFolderOf(dataDir) / "talvora.png";
  const std::vector<uint8_t> rgba = IconPixels(MakeEmblem(kIconSide, kIconSide));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kIconSide;
  image.height = kIconSide;
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "talvora-forge: cannot write %s: %s\n", file.c_str(), image.message);
    return false;
  }
  return true;
}

const ForgeModuleRegistration registration("desktop-icon", 92, WriteDesktopIcon);

}  // namespace
}  // namespace forge_install
