/*
 * Turns a BMP file into a single-level, linearly filtered RGB texture. The loader reads the
 * picture, hands it to the uploader and frees it. When the read fails, it puts the checker into
 * the same texture instead, sets the same filters and reports why the read failed.
 */
#include "render/rgb_texture.h"

#include "render/picture_log.h"
#include "render/texture_slot.h"

void UploadLinearRgbTexture(GLuint texture, const RgbImage& image) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // The client pixel-store state is pushed so that alignment 1 holds for this upload only.
  // Otherwise, rows whose byte count is not a multiple of the caller's alignment would be read as
  // padded.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data);
  glPopClientAttrib();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

bool LoadLinearBmpTexture(GLuint texture, const char* fileName) {
  RecordPictureRequest(fileName);
  if (RgbImage* image = LoadBmpImage(fileName)) {
    UploadLinearRgbTexture(texture, *image);
    FreeRgbImage(image);
    return true;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  UploadCheckerPicture();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  ReportPictureFallback(fileName, PictureFaultText(BmpFault(fileName)));
  return false;
}
