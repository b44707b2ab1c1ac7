#pragma once
// Reads the forge's picture files back (JPEG through TurboJPEG, 24-bit BMP), for the tests and the
// contact sheet.
#include <filesystem>
#include <string>

#include "tools/forge/pictures/image.h"

// Returns false (with a reason) when the file is missing or does not decode.
bool ReadPicture(const std::filesystem::path& path, Image& out, std::string& error);
