#pragma once
#include <GL/gl.h>

#include "render/bmp_reader.h"

// Binds `texture` and uploads the picture as its only level (no mipmaps), filtered linearly both ways.
// The unpack alignment is 1 for the upload (the picture's rows are tightly packed) and restored after.
void UploadLinearRgbTexture(GLuint texture, const RgbImage& image);

// Reads a BMP picture of the data folder into `texture` with UploadLinearRgbTexture. A picture that cannot be
// had gives the checker instead, reported as every picture is (render/picture_log.h), and false.
bool LoadLinearBmpTexture(GLuint texture, const char* fileName);
