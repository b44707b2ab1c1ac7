#pragma once
// The reference folder: refs/manifest.txt and one small PNG per moment. The manifest names the content the
// references were made from (the CRC-32 of each data pack), the clock step and picture size, and each
// moment's file:
//   content <crc of data.pk1> <crc of data.pk2>
//   step <ms>
//   size <width> <height>
//   moment <scene> <ms> <file>
#include <map>
#include <string>
#include <utility>

struct References {
  std::string content;
  int stepMs = 0;
  int width = 0;
  int height = 0;
  std::map<std::pair<int, int>, std::string> files;  // (scene, ms) -> file name in the folder
};

// False with a reason when the manifest is missing or malformed.
bool ReadReferences(const std::string& folder, References& refs, std::string& reason);
bool WriteReferences(const std::string& folder, const References& refs);

// "<crc pk1> <crc pk2>" of the packs in `installFolder`, or "" when one cannot be read.
std::string ContentIdentity(const std::string& installFolder);
