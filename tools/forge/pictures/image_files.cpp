/*
 * Turns floating-point pictures into file bytes: QuantiseRgb and QuantiseGrey clamp, dither and
 * round to 8-bit samples, which EncodeJpeg hands to TurboJPEG and EncodeBmp wraps in a hand-built
 * header. WriteFile then stores the bytes, as the encoders themselves never touch the disk.
 */
#include "tools/forge/pictures/image_files.h"

#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// 4 x 4 Bayer matrix, centred on zero, in units of one 8-bit step.
float Dither(int x, int y) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Offsets run from -0.46875 (entry 0) to 0.46875 (entry 15) in steps of 1/16, averaging to zero
  // over the 4 x 4 tile.
  return (bayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
}

uint8_t Quantise(float v, float dither) {
  // Rounds to nearest after the dither shift: 0.5 becomes 127.5 + 0.5 + d, stored as 127 or 128
  // depending on the pixel's threshold.
  float q = std::floor(Clamp01(v) * 255.0f + 0.5f + dither);
  return uint8_t(q < 0 ? 0 : (q > 255 ? 255 : q));
}

// Low byte first, as the BMP header fields are little-endian.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

std::vector<uint8_t> QuantiseRgb(const Image& img) {
  std::vector<uint8_t> out(size_t(img.width) * img.height * 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgb& c = img.at(x, y);
      // One threshold per pixel is shared by all three channels, so they are pushed the same way.
      float d = Dither(x, y);
      uint8_t* p = &out[(size_t(y) * img.width + x) * 3];
      p[0] = Quantise(c.r, d);
      p[1] = Quantise(c.g, d);
      p[2] = Quantise(c.b, d);
    }
  return out;
}

std::vector<uint8_t> QuantiseGrey(const Image& img) {
  Plane l = Luminance(img);
  std::vector<uint8_t> out(l.v.size());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out[size_t(y) * img.width + x] = Quantise(l.at(x, y), Dither(x, y));
  return out;
}

bool EncodeJpeg(const Image& img, bool grey, std::vector<uint8_t>& out) {
  tjhandle handle = tjInitCompress();
  if (!handle) return false;
  std::vector<uint8_t> samples = grey ? QuantiseGrey(img) : QuantiseRgb(img);
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // Pitch 0 tells TurboJPEG the rows are packed at width times samples per pixel.
  int rc = tjCompress2(handle, samples.data(), img.width, 0, img.height, grey ? TJPF_GRAY : TJPF_RGB, &jpeg, &size,
                       grey ? TJSAMP_GRAY : TJSAMP_444, 95, TJFLAG_ACCURATEDCT);
  if (rc == 0)
    out.assign(jpeg, jpeg + size);
  else
    std::fprintf(stderr, "talvora-forge: JPEG encoding failed: %s\n", tjGetErrorStr2(handle));
  // The TurboJPEG buffer and handle are released on both paths.
  tjFree(jpeg);
  tjDestroy(handle);
  return rc == 0;
}

std::vector<uint8_t> EncodeBmp(const Image& img) {
  std::vector<uint8_t> rgb = QuantiseRgb(img);
  // Rows pad to a multiple of 4 bytes: width 5 gives 15 bytes, padded to 16.
  uint32_t rowBytes = (uint32_t(img.width) * 3 + 3) & ~3u;
  uint32_t dataBytes = rowBytes * uint32_t(img.height);
  std::vector<uint8_t> b;
  b.reserve(54 + dataBytes);
  b.push_back('B');
  b.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte information header; this field is the whole
  // file size.
  Put32(b, 54 + dataBytes);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, uint32_t(img.width));
  Put32(b, uint32_t(img.height));  // positive: bottom row first
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // uncompressed
  Put32(b, dataBytes);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = img.height - 1; y >= 0; --y) {
    const uint8_t* row = &rgb[size_t(y) * img.width * 3];
    for (int x = 0; x < img.width; ++x) {
      b.push_back(row[x * 3 + 2]);  // BMP stores blue, green, red
      b.push_back(row[x * 3 + 1]);
      b.push_back(row[x * 3 + 0]);
    }
    for (uint32_t pad = uint32_t(img.width) * 3; pad < rowBytes; ++pad) b.push_back(0);
  }
  return b;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  f.close();
  // The stream state is checked after close, so a failed open, write or close is reported alike.
  if (!f) {
    std::fprintf(stderr, "talvora-forge: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
