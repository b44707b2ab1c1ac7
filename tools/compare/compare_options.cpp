/*
 * Reads the command line into two lists of run folders and an output folder. Words before a single
 * "--" form side A and words after it side B. Without "--", exactly two folders make one run per
 * side.
 */
#include "tools/compare/compare_options.h"

bool ParseCompareOptions(int argc, const char* const* argv, CompareOptions& options, std::string* problem) {
  // Reset first, so the default output folder "." holds unless --out is given.
  options = CompareOptions{};
  std::vector<std::string> folders;
  bool separated = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out") {
      if (++i == argc) {
        *problem = "--out needs a folder";
        return false;
      }
      options.out = argv[i];
    } else if (arg == "--") {
      if (separated) {
        *problem = "more than one --";
        return false;
      }
      separated = true;
      // The folders gathered so far become side A; clearing leaves the moved-from vector empty for
      // side B's folders.
      options.a = std::move(folders);
      folders.clear();
    } else if (arg.starts_with("-")) {
      *problem = "unknown option " + arg;
      return false;
    } else {
      folders.push_back(arg);
    }
  }
  if (separated) {
    options.b = std::move(folders);
  } else if (folders.size() == 2) {
    options.a = {folders[0]};
    options.b = {folders[1]};
  } else {
    *problem = "give two run folders, or several on each side of --";
    return false;
  }
  // For example "A --" or "-- B" leaves one side without folders.
  if (options.a.empty() || options.b.empty()) {
    *problem = "each side needs at least one run folder";
    return false;
  }
  return true;
}
