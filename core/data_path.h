#pragma once
#include <string>

// Every data file name in the program ("data\logocol.jpg", "Data/fall.mp3", "data/init.xm") goes through
// here: back-slashes become slashes and a first component "data" in any case becomes the folder "Data".
// Relative results are relative to the working directory, which is the install folder.
std::string ResolveDataPath(const std::string& name);
