#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/program_state.h"

// The settings talvora-setup edits, as the program will read them back.
struct SetupSettings {
  uint8_t brightness = 128;
  uint8_t modeIndex = 0;
  bool music = true;
  bool soundEffects = true;
  bool loop = false;
  bool sceneSelected[SceneCount] = {true, true, true, true, true, true, true, true, true, true, true, true};
  bool benchmark = false;
  std::string benchmarkName;
};

// The file's bytes: 18 single bytes, then the name. The program reads the file as a Windows text file
// (CR LF counts as LF, byte 26 ends it), so a value that such a read would change cannot be stored: then
// *problem says why and the result is empty.
std::vector<uint8_t> EncodeSetup(const SetupSettings& settings, std::string* problem);

// The settings of an existing file's raw bytes, read as the program reads them; false when too short.
bool DecodeSetup(const std::vector<uint8_t>& raw, SetupSettings* settings);
