// Feeds arbitrary bytes to the BMP decoder that ReadBmpFile runs on a mapped file. Any read outside the
// input, any leak or undefined behaviour is a finding; a successful decode must describe its own buffer.
#include "render/bmp_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RgbImage* image = nullptr;
  const BmpStatus status = DecodeBmp(data, size, &image);
  if (status == BmpStatus::Ok) {
    if (!image || image->width <= 0 || image->height <= 0) std::abort();
    // Touch the last byte, so a short buffer shows up under the address sanitizer.
    volatile unsigned char last = image->data[size_t(image->width) * image->height * 3 - 1];
    (void)last;
  } else if (image) {
    std::abort();
  }
  FreeRgbImage(image);
  return 0;
}
