// forge-contact-sheet DATA_DIR OUT.png: every picture of the catalogue as the program shows it (files
// written upside down are turned back), tiling materials repeated 2 x 2 to show their seams, each with
// its name and size. For reviewing the art as a whole.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/forge/picture_reader.h"
#include "tools/forge/pictures/catalogue.h"
#include "tools/forge/pictures/image_files.h"
#include "tools/forge/pictures/text.h"

namespace {

// Writes the sheet as an 8-bit RGB PNG. Returns false when the file cannot be opened, when libpng
// reports an error, or when closing fails, so a failed final flush counts too.
bool WritePng(const char* path, const Image& img) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any later error; the structures are freed and the file closed before
  // failure is reported.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> rgb = QuantiseRgb(img);
  for (int y = 0; y < img.height; ++y) png_write_row(png, &rgb[size_t(y) * img.width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: forge-contact-sheet DATA_DIR OUT.png\n");
    return 2;
  }
  const std::vector<PictureSpec>& catalogue = PictureCatalogue();
  const int cell = 200, labelH = 34, columns = 12;
  // Rows round up: 25 pictures in 12 columns give (25 + 11) / 12 = 3 rows, the last one partly
  // empty.
  int rows = int((catalogue.size() + columns - 1) / columns);
  Image sheet(columns * cell, rows * (cell + labelH), {0.16f, 0.16f, 0.17f});
  int failures = 0;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const PictureSpec& spec = catalogue[i];
    int x0 = int(i % columns) * cell, y0 = int(i / columns) * (cell + labelH);
    Image pic;
    std::string error;
    // An unreadable picture leaves its cell and label strip in the background colour and only
    // raises the failure count.
    if (!ReadPicture(std::filesystem::path(argv[1]) / spec.name, pic, error)) {
      std::fprintf(stderr, "%s: %s\n", spec.name.c_str(), error.c_str());
      ++failures;
      continue;
    }
    if (spec.storedFlipped) FlipVertical(pic);
    int reps = spec.tiles ? 2 : 1;
    float box = cell - 12.0f;
    // The picture, repeated reps times each way, is fitted into a 188-pixel box keeping its
    // aspect: a tiling 256x256 spans 512 source pixels, so scale is 188 / 512, about 0.37, and w =
    // h = 188.
    float scale = std::min(box / (pic.width * reps), box / (pic.height * reps));
    int w = std::max(1, int(pic.width * reps * scale)), h = std::max(1, int(pic.height * reps * scale));
    int ox = x0 + (cell - w) / 2, oy = y0 + (cell - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Nearest-neighbour sampling from pixel centres; fmod wraps the source coordinate so the
        // second repeat starts over at column or row 0, putting the wrap seam across the middle of
        // the cell. The min guards against rounding reaching the width.
        float sx = std::fmod((x + 0.5f) / scale, float(pic.width)),
              sy = std::fmod((y + 0.5f) / scale, float(pic.height));
        sheet.at(ox + x, oy + y) = pic.at(std::min(int(sx), pic.width - 1), std::min(int(sy), pic.height - 1));
      }
    Plane label(cell, labelH);
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d%s%s", pic.width, pic.height, spec.tiles ? " tiled" : "",
                  spec.storedFlipped ? " (file flipped)" : "");
    DrawTextCentred(label, spec.name, Face::CondensedBold, 13, cell / 2.0f, 9);
    DrawTextCentred(label, size, Face::Condensed, 11, cell / 2.0f, 25);
    for (int y = 0; y < labelH; ++y)
      for (int x = 0; x < cell; ++x) {
        Rgb& p = sheet.at(x0 + x, y0 + cell + y);
        // The label plane holds text coverage; Mix lays a cream ink over the background by that
        // amount.
        p = Mix(p, Rgb{0.95f, 0.95f, 0.85f}, label.at(x, y));
      }
  }
  if (!WritePng(argv[2], sheet)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu pictures, %d unreadable -> %s\n", catalogue.size(), failures, argv[2]);
  // The sheet is written even when some pictures were unreadable, but the exit status is then 1.
  return failures == 0 ? 0 : 1;
}
