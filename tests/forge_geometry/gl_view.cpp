/*
 * GlView opens an SDL window with a compatibility-profile GL context so that fixed-function calls
 * such as glBegin work, and leaves context_ null on any failure, which ok() reports. Drawing goes
 * to the back buffer, which nothing swaps; ReadPixels reads it back and flips it to top-row-first,
 * and SavePng writes that through libpng. LoadJpegTexture decodes JPEG bytes with TurboJPEG and
 * uploads them into the current context, so a working GlView must exist before it is called.
 */
#include "tests/forge_geometry/gl_view.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Each early return leaves window_ or context_ null, and the destructor releases only what was
// made.
GlView::GlView(int width, int height) : width_(width), height_(height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
  // GL attributes must be set before the window is created to take effect.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  window_ = SDL_CreateWindow("forge geometry", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_OPENGL);
  if (!window_) return;
  context_ = SDL_GL_CreateContext(window_);
  if (context_) glViewport(0, 0, width, height);
}

GlView::~GlView() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> GlView::ReadPixels() const {
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 3);
  // Alignment 1 keeps rows of width × 3 bytes unpadded; with width 641 a row is 1923 bytes, which
  // the default alignment of 4 would pad to 1924.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  size_t row = static_cast<size_t>(width_) * 3;
  // GL returns rows bottom first: with height 480, GL row 479 becomes row 0 here.
  for (int y = 0; y < height_; ++y) std::copy_n(&bottomUp[(height_ - 1 - y) * row], row, &topDown[y * row]);
  return topDown;
}

std::string GlView::SavePng(const std::string& name) const {
  std::filesystem::path dir = std::filesystem::path(TALVORA_BINARY_DIR) / "forge_geometry_views";
  std::filesystem::create_directories(dir);
  std::string path = (dir / (name + ".png")).string();
  std::vector<uint8_t> pixels = ReadPixels();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any write error; the structs and file are released and an empty path
  // is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return {};
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are already top-first, the order PNG stores them.
  for (int y = 0; y < height_; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * width_ * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return path;
}

unsigned LoadJpegTexture(const std::vector<uint8_t>& jpeg) {
  tjhandle handle = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  // Both a bad header and a failed decode return 0, a value glGenTextures never hands out.
  if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace) != 0) {
    tjDestroy(handle);
    return 0;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  int status = tjDecompress2(handle, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0);
  tjDestroy(handle);
  if (status != 0) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // RGB rows are three bytes per pixel, so unpack alignment 1 stops GL from reading padding
  // between rows.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // The minifying filter samples the mipmaps built above, so distant parts of the face stay
  // smooth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return name;
}
