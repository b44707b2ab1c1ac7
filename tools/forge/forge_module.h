#pragma once
// talvora-forge is one program with one module per kind of content (pictures, sounds, geometry, packs).
// Each module registers itself with a static ForgeModuleRegistration in its own .cpp file, so adding a
// kind of content never touches another module's file.
#include <filesystem>
#include <string>
#include <vector>

struct ForgeModule {
  std::string name;
  int order;  // modules run in ascending order (packing last, after everything it packs)
  // Writes the module's files below `outputDir` (the "Data" content, or what the module documents);
  // returns false after printing what went wrong.
  bool (*run)(const std::filesystem::path& outputDir);
};

std::vector<ForgeModule>& ForgeModules();

struct ForgeModuleRegistration {
  ForgeModuleRegistration(std::string name, int order, bool (*run)(const std::filesystem::path&)) {
    ForgeModules().push_back({std::move(name), order, run});
  }
};
