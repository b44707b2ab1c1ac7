#pragma once
// The two notes of our own that travel with the data: what the files are, and under which licence.
#include <string>

namespace forge_geometry {

constexpr const char* kDataReadmeName = "readme.txt";
constexpr const char* kDataLicenceName = "licence.txt";

std::string DataReadme();
std::string DataLicence();

}  // namespace forge_geometry
