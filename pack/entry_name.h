#pragma once
#include <string>

// An entry name as a relative path with "/" separators, or an empty string when the name is absolute
// (a leading separator or a drive letter) or climbs out of its folder (a ".." step). Whatever writes or
// deletes files named by pack entries goes through this first.
std::string SafeRelativePath(const char* storedName);
