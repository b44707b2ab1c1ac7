/*
 * Spawns xdg-open on the path with this process's environment; the child is never waited for.
 */
#include "platform/open_document.h"

#include <spawn.h>

extern char** environ;

bool OpenDocument(const char* path) {
  const char* argv[] = {"xdg-open", path, nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
}
