#pragma once
#include <cstddef>
#include <cstdint>

// The CRC-32 of the archive format (reflected polynomial 0xEDB88320, initial and final inversion).
// Pass a previous result as `crc` to continue over a further piece.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

// The 256 entries of the table behind Crc32; the archive cipher mixes its keys through them.
const uint32_t* Crc32Table();
