/*
 * Stores pixels as 0..1 components rounded to bytes and encodes a whole picture through the
 * TurboJPEG API into a byte vector that the caller owns.
 */
#include "tools/forge/geometry/rgb_picture.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace forge_geometry {

// Out-of-range values clamp first, so -0.2 becomes 0 and 1.3 becomes 255; 0.5 gives lround(127.5)
// = 128.
static uint8_t ToByte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

void RgbPicture::Set(int x, int y, double r, double g, double b) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
  p[0] = ToByte(r);
  p[1] = ToByte(g);
  p[2] = ToByte(b);
}

std::vector<uint8_t> EncodeJpeg(const RgbPicture& picture, int quality) {
  tjhandle handle = tjInitCompress();
  if (!handle) return {};
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // Accurate DCT: the SIMD and plain paths give identical bytes, so the output is the same everywhere.
  int status = tjCompress2(handle, picture.pixels.data(), picture.width, 0, picture.height, TJPF_RGB, &jpeg, &size,
                           TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
  std::vector<uint8_t> result;
  // On failure the result stays empty, which is how callers detect an encoder error; the buffer is
  // freed either way.
  if (status == 0) result.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  return result;
}

}  // namespace forge_geometry
