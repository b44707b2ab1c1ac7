#pragma once
// Every picture the program loads: its file name, size, format and how it is made.
#include <functional>
#include <string>
#include <vector>

#include "tools/forge/pictures/image.h"

enum class PictureFormat { Jpeg, JpegGrey, Bmp };

struct PictureSpec {
  std::string name;  // file name in "Data", lower case
  int width, height;
  PictureFormat format;
  bool tiles;          // repeats seamlessly (materials, layers scrolled by texture coordinates)
  bool storedFlipped;  // the program shows the file's first row at the bottom: made upright, flipped on writing
  std::function<Image(int width, int height)> make;
};

const std::vector<PictureSpec>& PictureCatalogue();

// The picture as it goes into the file (flipped where the program shows it flipped).
Image MakePicture(const PictureSpec& spec);
// The file's bytes.
bool EncodePicture(const PictureSpec& spec, const Image& picture, std::vector<uint8_t>& bytes);
