#pragma once
// How every companion program answers --help and a command line it does not understand: the usage on
// standard output with exit code 0, or what it did not understand and where to look on standard error with
// exit code 2.
#include <cstdio>
#include <cstring>
#include <string>

// True when one of the arguments after the program's name is "--help".
inline bool AsksForHelp(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) return true;
  return false;
}

inline int PrintUsage(const char* usage) {
  std::fputs(usage, stdout);
  return 0;
}

// "PROGRAM: PROBLEM" and a pointer at --help; returns the exit code of a usage error.
inline int ReportUsageError(const char* program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nRun '%s --help' for the usage.\n", program, problem.c_str(), program);
  return 2;
}
