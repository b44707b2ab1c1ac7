#pragma once
#include <cstddef>

#include "render/picture_log.h"

// A picture read from a BMP file: width × height × 3 bytes, R, G, B per pixel, rows tightly packed, the
// bottom row of the picture first. The record and its data are separate heap blocks; FreeRgbImage frees both.
struct RgbImage {
  int width;
  int height;
  unsigned char* data;
};

void FreeRgbImage(RgbImage* image);

// Null without a message when the name is null or the file cannot be opened for reading; otherwise
// ReadBmpFile's result.
RgbImage* LoadBmpImage(const char* fileName);

// Why LoadBmpImage gave null for this file: missing, unreadable, or there but not a picture it can decode.
PictureFault BmpFault(const char* fileName);

// Maps the file and decodes it. A failure shows its message (caption "Error") and returns null.
RgbImage* ReadBmpFile(const char* fileName);

enum class BmpStatus { Ok, UnknownFormat, OutOfMemory, ConversionError };

// Decodes a BMP held in memory: with or without the 14-byte file header, the 12-byte core header or the
// 40-byte information header, 1-, 4- and 8-bit palettes (also run-length coded), 16-, 24- and 32-bit direct
// colour (also with bit-field masks). Never reads outside [bytes, bytes + length). On success *image is a new picture
// for FreeRgbImage.
BmpStatus DecodeBmp(const unsigned char* bytes, size_t length, RgbImage** image);
