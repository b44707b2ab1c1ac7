/*
 * Parses talvora-record's arguments into RecordOptions, reset first so that defaults hold for
 * anything not given. Numbers go through ParseNumber's range check; --size and --scenes are split
 * into their parts first. DefaultRecordSize is a separate step, run once the display's size is
 * known.
 */
#include "tools/record/record_options.h"

#include <cstdlib>
#include <sstream>

namespace {

// The whole text must be read: end has to reach the terminator, and empty text is refused. strtol
// still accepts leading spaces and a sign. value is left unchanged on failure.
bool ParseNumber(const std::string& text, long low, long high, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || n < low || n > high) return false;
  value = int(n);
  return true;
}

// The program's display modes take 3 or 4 digits a side; the picture's codec needs even sides.
bool ParseSize(const std::string& text, int& width, int& height) {
  // The text is split at its first x or X: "640x480" gives 640 and 480, while "641x480" fails
  // because 641 is odd.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), 100, 9998, width) && ParseNumber(text.substr(x + 1), 100, 9998, height) &&
         width % 2 == 0 && height % 2 == 0;
}

bool ParseScenes(const std::string& text, std::array<bool, SceneCount>& scenes) {
  std::stringstream list(text);
  std::string item;
  bool any = false;
  // An empty item such as the one in "1,,3" fails in ParseNumber. getline yields no item after a
  // final comma, so a trailing comma is checked on its own below; empty text leaves any false
  // before back() is reached.
  while (std::getline(list, item, ',')) {
    int n = 0;
    if (!ParseNumber(item, 1, SceneCount, n)) return false;
    scenes[size_t(n - 1)] = any = true;
  }
  return any && text.back() != ',';
}

}  // namespace

bool ParseRecordOptions(int argc, const char* const* argv, RecordOptions& o, std::string* problem) {
  o = RecordOptions{};
  bool scenesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Any argument not starting with "--", even "-x", is taken as OUTPUT.
    if (arg.rfind("--", 0) != 0) {
      if (!o.output.empty()) {
        *problem = "more than one OUTPUT: " + o.output + " and " + arg;
        return false;
      }
      o.output = arg;
      continue;
    }
    if (arg != "--size" && arg != "--fps" && arg != "--scenes") {
      *problem = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      *problem = arg + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--size") {
      if (!ParseSize(value, o.width, o.height)) {
        *problem = "--size wants WIDTHxHEIGHT, even numbers from 100 to 9998, not " + value;
        return false;
      }
    } else if (arg == "--fps") {
      if (!ParseNumber(value, 1, 240, o.framesPerSecond)) {
        *problem = "--fps wants a whole number from 1 to 240, not " + value;
        return false;
      }
    } else if (arg == "--scenes") {
      // Each --scenes replaces the selection, so the last one given decides.
      o.scenes.fill(false);
      if (!ParseScenes(value, o.scenes)) {
        *problem = "--scenes wants scene numbers 1 to 12 separated by commas, not " + value;
        return false;
      }
      scenesGiven = true;
    }
  }
  if (o.output.empty()) {
    *problem = "missing OUTPUT";
    return false;
  }
  if (!scenesGiven) o.scenes.fill(true);
  return true;
}

// Takes the first size that fits the display: a 1152×864 display gives 1024×768. If none fits, the
// loop ends on 640×480.
void DefaultRecordSize(int displayWidth, int displayHeight, int& width, int& height) {
  static constexpr int Sizes[][2] = {{1280, 960}, {1024, 768}, {800, 600}, {640, 480}};
  for (const auto& size : Sizes) {
    width = size[0];
    height = size[1];
    if (width <= displayWidth && height <= displayHeight) return;
  }
}
