#pragma once
// The end-to-end tests' install folder: a folder of the test's own holding what the build's installation
// folder ships beside the program, and a reader for the files a run leaves there.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace install_folder {

namespace fs = std::filesystem;

// A new folder /tmp/<prefix>-XXXXXX with links to the program's packs and pictures.
inline fs::path Make(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  fs::path home = mkdtemp(pattern.data());
  const fs::path dist = fs::path(TALVORA_PROGRAM).parent_path();
  for (const char* shipped : {"data.pk1", "data.pk2", "img"})
    if (fs::exists(dist / shipped)) fs::create_symlink(dist / shipped, home / shipped);
  return home;
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace install_folder
