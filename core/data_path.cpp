/*
 * Normalizes data file names: "data\x.jpg" becomes "Data/x.jpg". Only a first component of exactly
 * four letters matching "data" is renamed.
 */
#include "core/data_path.h"

#include <strings.h>

std::string ResolveDataPath(const std::string& name) {
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  size_t slash = path.find('/');
  if (slash == 4 && strncasecmp(path.c_str(), "data", 4) == 0)
    path.replace(0, 4, "Data");
  else if (slash == std::string::npos && strcasecmp(path.c_str(), "data") == 0)
    path = "Data";
  return path;
}
