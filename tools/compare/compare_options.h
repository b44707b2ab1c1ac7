#pragma once
// talvora-compare's command line: [--out DIR] A B, or [--out DIR] A1 A2 ... -- B1 B2 ...
#include <string>
#include <vector>

struct CompareOptions {
  std::vector<std::string> a, b;  // run folders of each side
  std::string out = ".";          // where compare.json and compare.svg go
};

// False with *problem set to what is wrong, in words.
bool ParseCompareOptions(int argc, const char* const* argv, CompareOptions& options, std::string* problem);
