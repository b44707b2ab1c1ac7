#pragma once
// talvora-record's command line: OUTPUT [--size WxH] [--fps N] [--scenes LIST].
#include <array>
#include <string>

#include "core/program_state.h"

struct RecordOptions {
  std::string output;
  int width = 0;  // 0 x 0: the default size, chosen once the display is known
  int height = 0;
  int framesPerSecond = 60;
  std::array<bool, SceneCount> scenes{};  // by scene index 0..11; all when --scenes is not given
};

// False with *problem set to what is wrong, in words.
bool ParseRecordOptions(int argc, const char* const* argv, RecordOptions& options, std::string* problem);

// The size a recording takes when none is asked for: 1280 x 960 when the display holds it, else the largest
// of 1024 x 768, 800 x 600 and 640 x 480 that it holds (640 x 480 on a smaller one).
void DefaultRecordSize(int displayWidth, int displayHeight, int& width, int& height);
