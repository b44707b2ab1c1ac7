#pragma once
#include "render/image.h"
#include "render/picture_log.h"

// A picture decoded from a JPEG file.
class JpegImage : public Image {
 public:
  ~JpegImage() override;

  // Decodes the whole file (a data path, resolved as every data path is): top row first, rows tightly
  // packed; one grey channel when `grey` is set or the file holds one channel, otherwise R, G, B whatever
  // the file holds (YCbCr, RGB, CMYK, progressive or not). A missing, corrupt or truncated file gives false
  // and no pixels; the decoder never ends the program.
  bool LoadJpeg(const char* fileName, bool grey);

  PictureFault fault = PictureFault::Undecodable;  // why the last LoadJpeg gave false
};
