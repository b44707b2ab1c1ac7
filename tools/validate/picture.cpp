/*
 * Reads and writes 8-bit RGB PNG files through libpng's simplified API, and shrinks pictures by
 * box averaging. ReadPng converts any colour type to RGB, so Shrink and the comparisons can index
 * 3 bytes a pixel.
 */
#include "tools/validate/picture.h"

#include <png.h>

#include <cstring>

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read, so libpng converts the stored colour type to 8-bit RGB while
  // finishing.
  image.format = PNG_FORMAT_RGB;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  // A row stride of 0 means rows are packed width x 3 bytes apart.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Picture& picture) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(picture.width);
  image.height = png_uint_32(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

Picture Shrink(const Picture& source, int width, int height) {
  Picture out;
  out.width = width;
  out.height = height;
  out.rgb.assign(size_t(width) * size_t(height) * 3, 0);
  for (int y = 0; y < height; ++y) {
    // Covers source rows y0 up to y1, excluded: 480 rows down to 120 gives 4 each, and uneven
    // ratios alternate, as 400 columns down to 160 give widths 2, 3, 2, 3.
    const int y0 = y * source.height / height, y1 = (y + 1) * source.height / height;
    for (int x = 0; x < width; ++x) {
      const int x0 = x * source.width / width, x1 = (x + 1) * source.width / width;
      unsigned sum[3] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += source.Pixel(sx, sy)[c];
      const unsigned n = unsigned((y1 - y0) * (x1 - x0));
      // Adding n / 2 rounds the average to the nearest value instead of down.
      for (int c = 0; c < 3; ++c) out.Pixel(x, y)[c] = uint8_t((sum[c] + n / 2) / n);
    }
  }
  return out;
}
