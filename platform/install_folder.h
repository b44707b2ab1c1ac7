#pragma once
#include <string>

// The folder the program was installed into: $TALVORA_HOME when set and not empty, else the folder that
// holds the running executable. False when neither can be had.
bool FindInstallFolder(std::string* folder);
