#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/display_modes.h"
#include "core/program_state.h"
#include "core/text_mode.h"

// The folder every file of a run is written to (platform/install_folder.h says which); set by ReadInstallPath,
// which also points PackFolder at the packs and, for an installed program, creates the folder.
extern std::string InstallFolder;
bool ReadInstallPath();

constexpr int ConfigurationFixedBytes = 18;

// Fills the run settings from the configuration's bytes (already text-mode translated): brightness,
// display-mode index, music, effects, loop, twelve scene flags, benchmark flag, then the benchmark name.
// False when fewer than 18 bytes are there. A mode index beyond the list keeps the initial mode; the name
// keeps at most BenchmarkNameSize - 1 bytes so it stays terminated.
bool ApplyConfiguration(const std::vector<uint8_t>& bytes, const DisplayModeTable& modes, RunSettings* settings);

// Reads "talvora11.cfg" and "Debug.cfg" from the working directory into Settings. On failure the message has
// been shown, *exitCode holds the code the program ends with, and it returns false.
bool ReadConfiguration(int* exitCode);
