/*
 * Turns backslashes into slashes, refuses a leading separator or a drive letter, then rejects any
 * slash-separated step that is exactly ".."; empty steps such as in "a//b" pass.
 */
#include "pack/entry_name.h"

std::string SafeRelativePath(const char* storedName) {
  std::string name(storedName ? storedName : "");
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.empty() || name[0] == '/' || (name.size() >= 2 && name[1] == ':')) return {};
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return {};
    start = end + 1;
  }
  return name;
}
