#pragma once
// Files written by Windows programs (the configuration, the cube table) read as such a program reads a
// text file.
#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes a Windows program reading in text mode sees: CR LF becomes LF and byte 0x1A ends the data.
std::vector<uint8_t> TextModeBytes(const std::vector<uint8_t>& raw);
