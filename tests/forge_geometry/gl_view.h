#pragma once
// A GL window (compatibility context) for looking at content: draw, read the picture back, save a PNG.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class GlView {
 public:
  GlView(int width, int height);
  ~GlView();
  bool ok() const { return context_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The back buffer, RGB, top row first.
  std::vector<uint8_t> ReadPixels() const;
  // Writes the back buffer to TALVORA_BINARY_DIR/forge_geometry_views/<name>.png; returns the path.
  std::string SavePng(const std::string& name) const;

 private:
  int width_, height_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// A texture made from JPEG bytes (decoded top row first, uploaded as is, as the program does); 0 on failure.
unsigned LoadJpegTexture(const std::vector<uint8_t>& jpeg);
