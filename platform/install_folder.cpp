#include "platform/install_folder.h"

#include <unistd.h>

#include <cstdlib>

bool FindInstallFolder(std::string* folder) {
  const char* home = std::getenv("TALVORA_HOME");
  if (home && *home) {
    *folder = home;
    return true;
  }
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  std::string executable(path, size_t(length));
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return false;
  *folder = slash == 0 ? "/" : executable.substr(0, slash);
  return true;
}
