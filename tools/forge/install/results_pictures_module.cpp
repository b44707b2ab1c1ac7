// The forge module `results-pictures`: the pictures the benchmark results page links from img/ beside it:
//   back.jpg               the page's tiled background, dark so the page's white text stays readable
//   logo.gif               the product logo, 414 x 153, over the part of the background it covers
//   sc1th.jpg..sc12th.jpg  70 x 70 scene thumbnails: the scene's number glowing over its title card
// GIF needs a palette of at most 256 colours; ImageMagick's `convert` (a build dependency) chooses it from
// the picture and dithers, which a glowing logo needs, so the logo is drawn here and converted by it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/forge/forge_module.h"
#include "tools/forge/install/install_folder.h"
#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/image_files.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/text.h"

namespace forge_install {
namespace {

constexpr int kThumbnailSide = 70;
constexpr int kLogoWidth = 414, kLogoHeight = 153;

// Dark blue-grey clouds that tile seamlessly.
Image MakePageBackground(int side) {
  Plane n = FbmPlane(side, side, 4, 4, 5, 4242u);
  Image img(side, side);
  for (size_t i = 0; i < img.px.size(); ++i)
    img.px[i] = Rgb{0.012f, 0.016f, 0.028f} + Rgb{0.03f, 0.045f, 0.08f} * (n.v[i] * n.v[i]);
  return img;
}

// The logo laid out at the same proportions as the program's own logo picture, its light added over the
// part of the tiled page background it covers: browsers put the page's first cell at (8, 8), their default
// body margin, so the logo's rectangle does not show against the background.
Image MakePageLogo(const Image& background) {
  constexpr int kPageMargin = 8;
  Image logo = MakeLogoColour(kLogoHeight * 2, kLogoHeight);
  Image page(kLogoWidth, kLogoHeight);
  int left = (kLogoWidth - logo.width) / 2;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      page.at(x, y) = background.at((kPageMargin + x) % background.width, (kPageMargin + y) % background.height);
      if (x >= left && x < left + logo.width) page.at(x, y) = page.at(x, y) + logo.at(x - left, y);
    }
  ClampColours(page);
  return page;
}

// The hue of a picture's light: the luminance-weighted mean colour, scaled so its strongest channel is 1.
Rgb LightHue(const Image& img) {
  Rgb sum;
  for (const Rgb& c : img.px) sum = sum + c * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
  float top = std::max({sum.r, sum.g, sum.b});
  return top > 0 ? sum * (1 / top) : palette::kGlow;
}

Image MakeThumbnail(int sceneNumber) {
  // The title card, shown 4 : 3, shrunk, blurred and dimmed into a backdrop in the scene's own colours.
  Image card = MakeTitleCard(256, 192, sceneNumber);
  const int side = kThumbnailSide * 4;
  Image img = Resize(card, side, side);
  Blur(img, side * 0.05f, side * 0.05f);
  Scale(img, 0.8f);
  Plane number(side, side), label(side, side);
  DrawTextFitted(number, std::to_string(sceneNumber), Face::SansBold, side * 0.5f, side * 0.56f, side * 0.72f,
                 side * 0.42f);
  DrawTextFitted(label, "SCENE", Face::CondensedBold, side * 0.5f, side * 0.18f, side * 0.5f, side * 0.08f, 0.3f);
  Image letters = GlowingLetters(number, side * 0.05f, LightHue(card), 0.9f);
  for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] + letters.px[i];
  AddLight(img, label, Rgb{0.85f, 0.88f, 0.95f});
  FadeBorder(img, 0.04f);
  ClampColours(img);
  return Resize(img, kThumbnailSide, kThumbnailSide);
}

bool WriteJpeg(const std::filesystem::path& path, const Image& img) {
  std::vector<uint8_t> bytes;
  if (!EncodeJpeg(img, false, bytes)) {
    std::fprintf(stderr, "talvora-forge: cannot encode %s\n", path.c_str());
    return false;
  }
  return WriteFile(path, bytes);
}

// Runs `convert from to` without a shell, so no path needs quoting.
bool ConvertPicture(const std::filesystem::path& from, const std::filesystem::path& to) {
  pid_t child = fork();
  if (child == 0) {
    execlp("convert", "convert", from.c_str(), to.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "talvora-forge: ImageMagick's convert could not turn %s into %s%s\n", from.c_str(), to.c_str(),
                 WIFEXITED(status) && WEXITSTATUS(status) == 127 ? " (is ImageMagick installed?)" : "");
    return false;
  }
  return true;
}

bool WriteResultsPictures(const std::filesystem::path& dataDir) {
  std::filesystem::path folder = InstallFolderOf(dataDir) / kResultsPicturesFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "talvora-forge: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  const Image background = MakePageBackground(256);
  if (!WriteJpeg(folder / "back.jpg", background)) return false;
  for (int n = 1; n <= 12; ++n)
    if (!WriteJpeg(folder / ("sc" + std::to_string(n) + "th.jpg"), MakeThumbnail(n))) return false;
  // The bitmap is only the converter's input: img/ holds what the page links.
  std::filesystem::path bitmap = folder / "logo.bmp";
  bool converted =
      WriteFile(bitmap, EncodeBmp(MakePageLogo(background))) && ConvertPicture(bitmap, folder / "logo.gif");
  std::filesystem::remove(bitmap, error);
  return converted;
}

const ForgeModuleRegistration registration("results-pictures", 91, WriteResultsPictures);

}  // namespace
}  // namespace forge_install
