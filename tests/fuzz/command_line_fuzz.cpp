// Any line the parser may be handed: it must never read past the line's end or write past a setting.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/command_line.h"
#include "core/program_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TALVORA_BATCH", "1", 1);  // messages to standard error only, never a dialog
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> line(data, data + size);
  line.push_back('\0');
  Settings = RunSettings{};
  ParseCommandLine(line.data());
  return 0;
}
