// talvora-forge: generates the program's content, deterministically.
#include "tools/forge/forge_module.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/usage.h"

namespace {

const char Usage[] =
    "usage: talvora-forge OUTPUT_DIR [MODULE...]   runs every module, or only the named ones, in their order\n"
    "       talvora-forge --list                   names the modules\n";

}  // namespace

// A function-local static is built on its first call, so the list exists whenever any static
// initialiser in another file first reaches it, whatever order the files are initialised in.
std::vector<ForgeModule>& ForgeModules() {
  static std::vector<ForgeModule> modules;
  return modules;
}

int main(int argc, char** argv) {
  // Works on a sorted copy: by order, then by name for equal orders, so runs and --list follow one
  // fixed sequence; packs (90) comes before results-pictures (91).
  std::vector<ForgeModule> modules = ForgeModules();
  std::sort(modules.begin(), modules.end(), [](const ForgeModule& a, const ForgeModule& b) {
    return a.order < b.order || (a.order == b.order && a.name < b.name);
  });
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const ForgeModule& m : modules) std::printf("%s\n", m.name.c_str());
    return 0;
  }
  if (AsksForHelp(argc, argv)) return PrintUsage(Usage);
  if (argc < 2) return ReportUsageError("talvora-forge", "missing OUTPUT_DIR");
  // Every argument is checked, the first included, so an output folder whose name starts with '-'
  // is rejected too.
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-') return ReportUsageError("talvora-forge", std::string("unknown option ") + argv[i]);
  std::filesystem::path outputDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outputDir, error);
  if (error) {
    std::fprintf(stderr, "talvora-forge: cannot create %s: %s\n", outputDir.c_str(), error.message().c_str());
    return 1;
  }
  // All names are checked before any module runs, so a misspelt one fails with status 2 before any
  // module writes anything.
  std::vector<std::string> wanted(argv + 2, argv + argc);
  for (const std::string& name : wanted) {
    if (std::none_of(modules.begin(), modules.end(), [&](const ForgeModule& m) { return m.name == name; })) {
      std::fprintf(stderr, "talvora-forge: no module named '%s' (see --list)\n", name.c_str());
      return 2;
    }
  }
  for (const ForgeModule& m : modules) {
    // Named modules still run in sorted order, not the command line's, and each runs once however
    // often it is named; the first failure stops the run.
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), m.name) == wanted.end()) continue;
    if (!m.run(outputDir)) {
      std::fprintf(stderr, "talvora-forge: module '%s' failed\n", m.name.c_str());
      return 1;
    }
  }
  return 0;
}
