#include "render/jpeg_image.h"

#include "core/data_path.h"

#include <turbojpeg.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Missing and unreadable files are told apart for the user; an empty file is a picture that cannot be decoded.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes, PictureFault* fault) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *fault = errno == ENOENT || errno == ENOTDIR ? PictureFault::Missing : PictureFault::Unreadable;
    return false;
  }
  unsigned char chunk[64 * 1024];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) *fault = PictureFault::Unreadable;
  return ok;
}

struct DecompressorDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, DecompressorDeleter>;

// A warning means damaged data (a truncated file, a corrupt segment): such a picture fails like any other
// corrupt file. Progressive files with an absurd number of scans are refused rather than decoded for ages.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// CMYK as JPEG files store it (inverted, the Adobe convention) to R, G, B or grey.
void ConvertCmyk(const std::vector<unsigned char>& cmyk, int channels, unsigned char* out) {
  for (size_t i = 0, n = cmyk.size() / 4; i < n; ++i) {
    const unsigned char* p = &cmyk[i * 4];
    const unsigned k = p[3];
    const unsigned r = (p[0] * k + 127) / 255, g = (p[1] * k + 127) / 255, b = (p[2] * k + 127) / 255;
    if (channels == 1) {
      out[i] = static_cast<unsigned char>((r * 77 + g * 150 + b * 29 + 128) >> 8);
    } else {
      out[i * 3] = static_cast<unsigned char>(r), out[i * 3 + 1] = static_cast<unsigned char>(g);
      out[i * 3 + 2] = static_cast<unsigned char>(b);
    }
  }
}

}  // namespace

JpegImage::~JpegImage() { FreePixels(); }

bool JpegImage::LoadJpeg(const char* fileName, bool grey) {
  FreePixels();
  std::vector<unsigned char> file;
  fault = PictureFault::Missing;
  if (!fileName || !ReadWholeFile(ResolveDataPath(fileName), &file, &fault)) return false;
  fault = PictureFault::Undecodable;
  if (file.empty()) return false;

  Decompressor decoder(tjInitDecompress());
  if (!decoder) return false;
  int fileWidth = 0, fileHeight = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), file.data(), file.size(), &fileWidth, &fileHeight, &subsampling,
                          &colorspace) != 0)
    return false;

  const int channels = grey || colorspace == TJCS_GRAY ? 1 : 3;
  if (!Allocate(fileWidth, fileHeight, 8 * channels)) {
    fault = PictureFault::NoMemory;
    return false;
  }

  bool decoded = false;
  if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
    // The decoder converts CMYK to nothing but CMYK; the rest is done here.
    std::vector<unsigned char> cmyk;
    cmyk.resize(size_t(fileWidth) * size_t(fileHeight) * 4);
    decoded = tjDecompress2(decoder.get(), file.data(), file.size(), cmyk.data(), fileWidth, 0, fileHeight, TJPF_CMYK,
                            kDecodeFlags) == 0;
    if (decoded) ConvertCmyk(cmyk, channels, pixels);
  } else {
    decoded = tjDecompress2(decoder.get(), file.data(), file.size(), pixels, fileWidth, 0, fileHeight,
                            channels == 1 ? TJPF_GRAY : TJPF_RGB, kDecodeFlags) == 0;
  }
  if (!decoded) {
    FreePixels();
    return false;
  }
  return true;
}
