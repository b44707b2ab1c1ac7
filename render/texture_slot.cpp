/*
 * Fills a slot's OpenGL texture either from one JPEG or from a colour JPEG and a grey mask merged
 * into RGBA, building the mipmaps with unpack alignment 1. Load generates a name, sets wrap and
 * filter parameters on the bound texture, then runs an upload that yields the failing file and its
 * reason, or nothing. On failure the checker goes into that same texture and the fault is
 * reported. The slot keeps the name plus one, and Bind, Delete and the destructor subtract it
 * again.
 */
#include "render/texture_slot.h"

#include "core/data_path.h"
#include "render/jpeg_image.h"
#include "render/picture_log.h"

#include <GL/glu.h>
#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Builds the full mipmap chain of the bound texture from tightly packed rows.
bool BuildMipmaps(int components, int width, int height, GLenum format, const unsigned char* pixels) {
  // The current alignment is read and put back afterwards, so callers keep their pixel-store
  // state.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint result = gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  // gluBuild2DMipmaps returns 0 on success and a GLU error code otherwise; any error is treated as
  // a failure.
  return result == 0;
}

// Each upload gives the picture that failed and why, or nothing when the texture holds the picture.
struct UploadFailure {
  const char* file = nullptr;
  std::string reason;
};

std::optional<UploadFailure> Failed(const char* file, PictureFault fault) {
  return UploadFailure{file, PictureFaultText(fault)};
}

std::optional<UploadFailure> UploadPicture(const char* fileName) {
  JpegImage picture;
  if (!picture.LoadJpeg(fileName, false)) return Failed(fileName, picture.fault);
  // Bits are rounded up to whole bytes: 24 bits gives 3 components, uploaded as GL_RGB. Any other
  // count, such as 8 bits giving 1, is uploaded as GL_LUMINANCE.
  const int components = (picture.bitsPerPixel + 7) / 8;
  if (!BuildMipmaps(components, picture.width, picture.height, components == 3 ? GL_RGB : GL_LUMINANCE,
                    picture.pixels))
    return Failed(fileName, PictureFault::NoMemory);
  return std::nullopt;
}

// Colour from one file, alpha from the other. A grey colour file gives grey colour.
std::optional<UploadFailure> UploadMaskedPicture(const char* fileName, const char* maskFileName) {
  JpegImage colour, mask;
  if (!colour.LoadJpeg(fileName, false)) return Failed(fileName, colour.fault);
  if (!mask.LoadJpeg(maskFileName, true)) return Failed(maskFileName, mask.fault);
  // The loop below reads one mask byte per colour pixel, so both pictures must have the same width
  // and height. The reason names the mask's resolved path.
  if (colour.width != mask.width || colour.height != mask.height)
    return UploadFailure{fileName, PictureFaultText(PictureFault::MaskSizeDiffers) + " " + ResolveDataPath(maskFileName)};
  Image combined;
  if (!combined.Allocate(colour.width, colour.height, 32)) return Failed(fileName, PictureFault::NoMemory);
  const size_t count = size_t(colour.width) * size_t(colour.height);
  const size_t colourStep = size_t(colour.bitsPerPixel / 8);
  // With 3-byte pixels the channels are copied in order. With 1-byte grey pixels both offsets are
  // 0, so red, green and blue all take the grey value.
  const size_t greenOffset = colourStep == 3 ? 1 : 0, blueOffset = colourStep == 3 ? 2 : 0;
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* in = colour.pixels + i * colourStep;
    unsigned char* out = combined.pixels + i * 4;
    out[0] = in[0], out[1] = in[greenOffset], out[2] = in[blueOffset], out[3] = mask.pixels[i];
  }
  if (!BuildMipmaps(4, combined.width, combined.height, GL_RGBA, combined.pixels))
    return Failed(fileName, PictureFault::NoMemory);
  return std::nullopt;
}

}  // namespace

void UploadCheckerPicture() {
  // Row by row, 0 255 and 255 0: black and white on the diagonals.
  static const unsigned char checker[4] = {0, 255, 255, 0};
  BuildMipmaps(1, 2, 2, GL_LUMINANCE, checker);
}

TextureSlot::~TextureSlot() {
  // At program end the context may already be gone; its textures went with it.
  if (glName != 0 && SDL_GL_GetCurrentContext() != nullptr) Delete();
}

void TextureSlot::Reset() { glName = 0; }

bool TextureSlot::Load(const char* name, const char* maskName) {
  if (!name) return false;
  // Any earlier texture is deleted first, so reloading a slot does not leave its old name behind.
  Delete();
  std::snprintf(fileName, sizeof fileName, "%s", name);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glName = texture + 1;
  // These parameters are set before the upload, so they also apply when the checker ends up in the
  // texture.
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);

  RecordPictureRequest(name);
  if (maskName) RecordPictureRequest(maskName);
  const std::optional<UploadFailure> failure = maskName ? UploadMaskedPicture(name, maskName) : UploadPicture(name);
  if (failure) {
    // The checker goes into the texture that is still bound from above. width and height are set
    // only on this path.
    UploadCheckerPicture();
    width = 2;
    height = 2;
    ReportPictureFallback(failure->file, failure->reason);
  }
  return !failure;
}

// An empty slot binds the default texture rather than a name nobody generated.
void TextureSlot::Bind() const { glBindTexture(GL_TEXTURE_2D, glName != 0 ? glName - 1 : 0); }

void TextureSlot::Delete() {
  if (glName == 0) return;
  const GLuint texture = glName - 1;
  glDeleteTextures(1, &texture);
  // Setting glName back to 0 makes a second Delete, or the destructor, return early.
  glName = 0;
}
