/*
 * Decodes a forge picture file into a floating-point Image, choosing the decoder by the file's
 * extension: names ending exactly in .bmp go to a small uncompressed-BMP parser, every other name
 * to TurboJPEG. Both decoders scale 8-bit channels to 0..1 and store rows top first, and each
 * writes a reason into error when it fails.
 */
#include "tests/forge/picture_reader.h"

#include <turbojpeg.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool ReadBmp(const std::vector<uint8_t>& b, Image& out, std::string& error) {
  // Only the plain form is accepted: the 'BM' signature, a 40-byte info header (its size at offset
  // 14) and 24 bits per pixel (offset 28).
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le32(b, 14) != 40 || (b[28] | b[29] << 8) != 24) {
    error = "not a 24-bit BMP with a 40-byte header";
    return false;
  }
  int w = int(Le32(b, 18)), h = int(Le32(b, 22));
  // Each stored row is padded to a multiple of four bytes: a width of 5 takes 15 bytes, rounded up
  // to 16.
  size_t offset = Le32(b, 10), row = (size_t(w) * 3 + 3) & ~size_t(3);
  if (w <= 0 || h <= 0 || offset + row * h > b.size()) {
    error = "BMP size does not match its header";
    return false;
  }
  out = Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // BMP rows are stored bottom up and in B, G, R order, hence the row flip and the reversed
      // channels.
      const uint8_t* p = &b[offset + row * (h - 1 - y) + x * 3];
      out.at(x, y) = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f};
    }
  return true;
}

bool ReadJpeg(const std::vector<uint8_t>& b, Image& out, std::string& error) {
  tjhandle handle = tjInitDecompress();
  int w = 0, h = 0, subsampling = 0, colourspace = 0;
  bool ok = tjDecompressHeader3(handle, b.data(), b.size(), &w, &h, &subsampling, &colourspace) == 0;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  ok = ok && tjDecompress2(handle, b.data(), b.size(), rgb.data(), w, 0, h, TJPF_RGB, TJFLAG_ACCURATEDCT) == 0;
  if (!ok) error = tjGetErrorStr2(handle);
  tjDestroy(handle);
  if (!ok) return false;
  out = Image(w, h);
  for (size_t i = 0; i < out.px.size(); ++i)
    out.px[i] = {rgb[i * 3] / 255.0f, rgb[i * 3 + 1] / 255.0f, rgb[i * 3 + 2] / 255.0f};
  return true;
}

}  // namespace

bool ReadPicture(const std::filesystem::path& path, Image& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "missing";
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (path.extension() == ".bmp") return ReadBmp(bytes, out, error);
  return ReadJpeg(bytes, out, error);
}
