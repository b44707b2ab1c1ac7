#pragma once
// Encoders for the picture files the program reads: JPEG through TurboJPEG, 24-bit Windows BMP.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/forge/pictures/image.h"

// 8-bit samples, with a fixed ordered dither so smooth gradients do not band.
std::vector<uint8_t> QuantiseRgb(const Image& img);
std::vector<uint8_t> QuantiseGrey(const Image& img);

// High quality, no chroma subsampling; a grey picture is written as a one-channel JPEG.
bool EncodeJpeg(const Image& img, bool grey, std::vector<uint8_t>& out);
// Uncompressed 24-bit BMP with the 40-byte information header, bottom row first as the format stores it.
std::vector<uint8_t> EncodeBmp(const Image& img);

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
