// talvora-setup: edits talvora11.cfg and Debug.cfg in the program's folder and lists the display modes.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/configuration.h"
#include "app/display_modes.h"
#include "core/file_replace.h"
#include "tools/setup/setup_file.h"
#include "tools/usage.h"

namespace {

// Printed for --help and for the -h command.
const char* usage =
    "usage: talvora-setup                      show the settings\n"
    "       talvora-setup modes                list the display modes with their indices\n"
    "       talvora-setup write [options]      change talvora11.cfg (missing values: the current file's)\n"
    "         --brightness 0..255   --mode INDEX   --music on|off   --effects on|off   --loop on|off\n"
    "         --scenes all|none|LIST (numbers 1..12, e.g. 1,5,12)   --benchmark on|off   --name TEXT\n"
    "       talvora-setup debug on|off         windowed runs (creates or removes Debug.cfg)\n"
    "The settings folder is the program's: $TALVORA_HOME, else the folder that holds talvora-setup;\n"
    "installed in <prefix>/bin, $TALVORA_HOME, else $XDG_DATA_HOME/talvora (~/.local/share/talvora).\n";

// Show prints scene k+1 as "k+1:" and this name; --scenes takes the same numbers 1..12.
const char* sceneNames[SceneCount] = {"INTRO",    "WAVER", "FACESCAPE", "LOGO",      "CRYPT", "SHIP",
                                      "CUBESHOW", "WATER", "FALL",      "LASERSHOW", "SKY",   "OUTRO"};

// Errors of a run print "talvora-setup: TEXT" and give exit code 2, like a usage error but without
// the pointer at --help.
int Fail(const std::string& text) {
  std::fprintf(stderr, "talvora-setup: %s\n", text.c_str());
  return 2;
}

// Reads from the current folder, which main has made the install folder; false when the file is
// missing or DecodeSetup rejects it.
bool ReadCurrent(SetupSettings* settings) {
  std::ifstream in("talvora11.cfg", std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeSetup(raw, settings);
}

void ListModes() {
  BuildDisplayModeList();
  if (DisplayModeList.count == 0) std::printf("no usable display mode (a display is needed to list them)\n");
  for (uint32_t i = 0; i < DisplayModeList.count; ++i) {
    const DisplayMode& mode = DisplayModeList.entries[i];
    // The printed index is the value --mode stores.
    std::printf("%3u  %ux%u@%u\n", i, mode.width, mode.height, mode.bitsPerPixel);
  }
}

void Show(const SetupSettings& s) {
  std::printf("brightness  %u\nmode        %u\nmusic       %s\neffects     %s\nloop        %s\nbenchmark   %s\n",
              s.brightness, s.modeIndex, s.music ? "on" : "off", s.soundEffects ? "on" : "off", s.loop ? "on" : "off",
              s.benchmark ? "on" : "off");
  std::printf("scenes     ");
  for (int k = 0; k < SceneCount; ++k)
    if (s.sceneSelected[k]) std::printf(" %d:%s", k + 1, sceneNames[k]);
  // Windowed comes from whether Debug.cfg exists, not from talvora11.cfg.
  std::printf("\nname        %s\nwindowed    %s\n", s.benchmarkName.c_str(),
              access("Debug.cfg", F_OK) == 0 ? "yes (Debug.cfg)" : "no");
}

// Accepts on or 1 and off or 0; anything else returns false and leaves *value untouched.
bool ParseSwitch(const char* text, bool* value) {
  if (std::strcmp(text, "on") == 0 || std::strcmp(text, "1") == 0)
    *value = true;
  else if (std::strcmp(text, "off") == 0 || std::strcmp(text, "0") == 0)
    *value = false;
  else
    return false;
  return true;
}

bool ParseByte(const char* text, uint8_t* value) {
  char* end = nullptr;
  long number = std::strtol(text, &end, 10);
  // Rejects an empty text, trailing characters and values outside 0..255: "12a" and "-1" fail,
  // while " 7" passes because strtol skips leading spaces.
  if (!*text || *end || number < 0 || number > 255) return false;
  *value = uint8_t(number);
  return true;
}

// "all" or "none", else a comma list that replaces the whole selection. "1,5," selects 1 and 5
// (getline returns no empty last item), "1,,5" fails on its empty item, and an empty text selects
// none.
bool ParseScenes(const std::string& text, bool* selected) {
  bool all = text == "all";
  if (all || text == "none") {
    for (int k = 0; k < SceneCount; ++k) selected[k] = all;
    return true;
  }
  bool chosen[SceneCount] = {};
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    uint8_t number = 0;
    if (!ParseByte(item.c_str(), &number) || number < 1 || number > SceneCount) return false;
    chosen[number - 1] = true;
  }
  // Copied only after every item parsed, so a bad list leaves the selection as it was.
  for (int k = 0; k < SceneCount; ++k) selected[k] = chosen[k];
  return true;
}

int Write(int argc, char** argv) {
  SetupSettings settings;
  // The result is ignored: without a readable file the options apply to SetupSettings' defaults,
  // which DecodeSetup leaves untouched when it fails.
  ReadCurrent(&settings);
  // Options come in pairs from argv[2]; a later repeat of an option overrides an earlier one.
  for (int i = 2; i < argc; i += 2) {
    std::string option = argv[i];
    // A missing value is reported once the option is known to be one.
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    bool ok = true;
    if (option == "--brightness")
      ok = ParseByte(value, &settings.brightness);
    else if (option == "--mode")
      ok = ParseByte(value, &settings.modeIndex);
    else if (option == "--music")
      ok = ParseSwitch(value, &settings.music);
    else if (option == "--effects")
      ok = ParseSwitch(value, &settings.soundEffects);
    else if (option == "--loop")
      ok = ParseSwitch(value, &settings.loop);
    else if (option == "--benchmark")
      ok = ParseSwitch(value, &settings.benchmark);
    else if (option == "--scenes")
      ok = ParseScenes(value, settings.sceneSelected);
    else if (option == "--name")
      settings.benchmarkName = value;
    else
      return ReportUsageError("talvora-setup", "unknown option " + option);
    // Checked after the dispatch: "write --loop" first fails ParseSwitch on "" and is then
    // reported as a missing value, not a bad one.
    if (i + 1 >= argc) return ReportUsageError("talvora-setup", "missing value for " + option);
    if (!ok) return Fail("bad value for " + option + ": " + value);
  }
  std::string problem;
  std::vector<uint8_t> bytes = EncodeSetup(settings, &problem);
  // An empty result means EncodeSetup found a value the program cannot read back; problem says
  // which.
  if (bytes.empty()) return Fail(problem);
  if (!ReplaceFileOrNote("talvora11.cfg", std::string(bytes.begin(), bytes.end()))) {
    ReportFilesLeftAlone("talvora-setup");
    return 2;
  }
  // Shows the settings as just written.
  Show(settings);
  return 0;
}

int Debug(const char* value) {
  bool windowed = false;
  if (!value || !ParseSwitch(value, &windowed)) return ReportUsageError("talvora-setup", "debug wants on or off");
  if (windowed) {
    // An empty file; only its presence counts.
    std::ofstream marker("Debug.cfg");
    if (!marker) return Fail("cannot create Debug.cfg in " + InstallFolder);
  } else if (std::remove("Debug.cfg") != 0 && access("Debug.cfg", F_OK) == 0) {
    return Fail("cannot remove Debug.cfg in " + InstallFolder);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintUsage(usage);
  // Every relative name used by the commands (talvora11.cfg, Debug.cfg) then refers to the install
  // folder.
  if (!ReadInstallPath() || chdir(InstallFolder.c_str()) != 0) return Fail("no install folder");
  // No command means show.
  std::string command = argc > 1 ? argv[1] : "show";
  int result = 0;
  if (command == "show") {
    SetupSettings settings;
    if (ReadCurrent(&settings))
      Show(settings);
    else
      std::printf("no readable talvora11.cfg in %s\n", InstallFolder.c_str());
  } else if (command == "modes") {
    ListModes();
  } else if (command == "write") {
    result = Write(argc, argv);
  } else if (command == "debug") {
    result = Debug(argc > 2 ? argv[2] : nullptr);
  } else if (command == "-h") {
    PrintUsage(usage);
  } else {
    result = ReportUsageError("talvora-setup", "unknown command " + command);
  }
  SDL_Quit();
  return result;
}
