/*
 * Reads and writes the reference manifest, and names the packs' content by a CRC-32 of each. main
 * compares that identity and the clock step with the manifest before checking, and WriteRefs
 * rebuilds the manifest from one it has read.
 */
#include "tools/validate/references.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "pack/crc32.h"

bool ReadReferences(const std::string& folder, References& refs, std::string& reason) {
  // Reset first, so a failed read leaves an empty References.
  refs = References{};
  std::ifstream in(folder + "/manifest.txt");
  if (!in) {
    reason = "no references in " + folder + " (make refs writes them)";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    // Blank lines and # comments are skipped and unknown keys are ignored; a later moment line for
    // the same scene and ms replaces the earlier one.
    if (key.empty() || key[0] == '#') continue;
    if (key == "content") {
      std::string a, b;
      words >> a >> b;
      refs.content = a + " " + b;
    } else if (key == "step") {
      words >> refs.stepMs;
    } else if (key == "size") {
      words >> refs.width >> refs.height;
    } else if (key == "moment") {
      int scene = 0, ms = 0;
      std::string file;
      if (words >> scene >> ms >> file) refs.files[{scene, ms}] = file;
    }
  }
  // Without a content line the identity is empty, and with no words after content it is a lone
  // space; both fail here.
  if (refs.content.size() < 3 || refs.stepMs <= 0 || refs.width < 16 || refs.height < 16) {
    reason = folder + "/manifest.txt is incomplete";
    return false;
  }
  return true;
}

bool WriteReferences(const std::string& folder, const References& refs) {
  std::ofstream out(folder + "/manifest.txt");
  out << "# Reference frames of talvora-validate; written by make refs.\n";
  out << "content " << refs.content << "\n";
  out << "step " << refs.stepMs << "\n";
  out << "size " << refs.width << " " << refs.height << "\n";
  // The map's order writes moments sorted by scene, then by ms.
  for (const auto& [key, file] : refs.files) out << "moment " << key.first << " " << key.second << " " << file << "\n";
  out.close();
  return bool(out);
}

std::string ContentIdentity(const std::string& installFolder) {
  std::string identity;
  for (const char* pack : {"data.pk1", "data.pk2"}) {
    std::ifstream in(installFolder + "/" + pack, std::ios::binary);
    if (!in) return "";
    std::vector<char> buffer(1 << 16);
    uint32_t crc = 0;
    // A final short read fails but leaves gcount above 0, so the last partial chunk is still
    // added; an empty pack never reaches Crc32 and gives 00000000.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
      crc = Crc32(buffer.data(), size_t(in.gcount()), crc);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", crc);
    identity += (identity.empty() ? "" : " ") + std::string(hex);
  }
  return identity;
}
