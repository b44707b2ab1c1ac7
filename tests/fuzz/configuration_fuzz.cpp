// Any configuration file: the text-mode translation and the settings it fills must stay in bounds.
#include <cstdint>
#include <vector>

#include "app/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DisplayModeTable modes;
  modes.entries[0] = {640, 480, 16};
  modes.entries[1] = {1024, 768, 32};
  modes.count = 2;
  RunSettings settings;
  ApplyConfiguration(TextModeBytes(std::vector<uint8_t>(data, data + size)), modes, &settings);
  return 0;
}
