/*
 * Converts SetupSettings to the configuration file's bytes and back. EncodeSetup lays out
 * brightness, mode index, the music, effects and loop flags, one byte per scene, the benchmark
 * flag, then the name, and refuses values that a text-mode read would alter. DecodeSetup passes
 * raw bytes through the same text-mode conversion and configuration parser the program uses.
 */
#include "tools/setup/setup_file.h"

#include "app/configuration.h"

std::vector<uint8_t> EncodeSetup(const SetupSettings& settings, std::string* problem) {
  std::vector<uint8_t> bytes = {settings.brightness, settings.modeIndex, settings.music, settings.soundEffects,
                                settings.loop};
  for (bool selected : settings.sceneSelected) bytes.push_back(selected);
  bytes.push_back(settings.benchmark);
  bytes.insert(bytes.end(), settings.benchmarkName.begin(), settings.benchmarkName.end());

  // Byte 26 in brightness or mode would end the file early; CR followed by LF in the first two
  // bytes would become one LF and shift every later byte.
  if (settings.brightness == 0x1A)
    *problem = "brightness 26 cannot be stored (the program reads it as the end of the file); use 25 or 27";
  else if (settings.modeIndex == 0x1A)
    *problem = "display mode 26 cannot be stored (the program reads it as the end of the file)";
  else if (settings.brightness == '\r' && settings.modeIndex == '\n')
    *problem = "brightness 13 cannot be stored together with display mode 10; use 12 or 14";
  else if (settings.benchmarkName.size() > size_t(BenchmarkNameSize - 1))
    *problem = "the benchmark name is longer than 1003 bytes";
  else if (settings.benchmarkName.find_first_of(std::string("\r\x1A\0", 3)) != std::string::npos)
    *problem = "the benchmark name holds a byte the program cannot read back (CR, 26 or 0)";
  else
    return bytes;
  return {};
}

bool DecodeSetup(const std::vector<uint8_t>& raw, SetupSettings* settings) {
  DisplayModeTable noModes;
  RunSettings read;
  std::vector<uint8_t> text = TextModeBytes(raw);
  if (!ApplyConfiguration(text, noModes, &read)) return false;
  settings->brightness = text[0];
  settings->modeIndex = text[1];
  // Read the flags as stored: the program turns music, effects and loop off for a benchmark only at run time.
  settings->music = text[2] != 0;
  settings->soundEffects = text[3] != 0;
  settings->loop = text[4] != 0;
  for (int k = 0; k < SceneCount; ++k) settings->sceneSelected[k] = read.sceneSelected[k];
  settings->benchmark = read.benchmark;
  settings->benchmarkName = read.benchmarkName;
  return true;
}
