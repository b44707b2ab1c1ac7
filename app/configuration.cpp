/*
 * Loads where the run lives and how it is set up. ReadInstallPath sets InstallFolder and
 * PackFolder from the platform's folder choice. ReadConfiguration loads the whole configuration
 * file, passes it through TextModeBytes, and lets ApplyConfiguration decode it into Settings;
 * afterwards the presence of Debug.cfg alone turns full screen off.
 */
#include "app/configuration.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/pack_extraction.h"
#include "platform/install_folder.h"
#include "platform/message_box.h"

std::string InstallFolder;

bool ReadInstallPath() {
  std::string executableFolder;
  InstallFolders folders;
  // Any failing step returns before either global is assigned, so both keep their previous values.
  if (!ExecutableFolder(&executableFolder) || !ChooseInstallFolders(executableFolder, &folders) ||
      !PrepareUserFolder(folders))
    return false;
  InstallFolder = folders.user;
  // An empty PackFolder makes PackPath read the packs from the working directory.
  PackFolder = folders.installed ? folders.share : "";
  return true;
}

bool ApplyConfiguration(const std::vector<uint8_t>& bytes, const DisplayModeTable& modes, RunSettings* settings) {
  if (bytes.size() < size_t(ConfigurationFixedBytes)) return false;
  settings->brightness = bytes[0];
  uint8_t modeIndex = bytes[1];
  settings->music = bytes[2] != 0;
  settings->soundEffects = bytes[3] != 0;
  settings->loop = bytes[4] != 0;
  for (int k = 0; k < SceneCount; ++k) settings->sceneSelected[k] = bytes[5 + k] != 0;
  settings->benchmark = bytes[17] != 0;

  std::memset(settings->benchmarkName, 0, sizeof settings->benchmarkName);
  // The size check above keeps the subtraction from wrapping; a 25-byte file gives a 7-byte name.
  // The cap leaves at least the last byte of the zeroed buffer as the terminator.
  size_t nameLength = std::min(bytes.size() - ConfigurationFixedBytes, size_t(BenchmarkNameSize - 1));
  std::memcpy(settings->benchmarkName, bytes.data() + ConfigurationFixedBytes, nameLength);

  // An out-of-range index leaves width, height and depth as they were.
  if (modeIndex < modes.count) {
    settings->width = modes.entries[modeIndex].width;
    settings->height = modes.entries[modeIndex].height;
    settings->bitsPerPixel = modes.entries[modeIndex].bitsPerPixel;
  }
  // Benchmark mode silences audio and looping whatever the file says.
  if (settings->benchmark) settings->music = settings->soundEffects = settings->loop = false;
  return true;
}

bool ReadConfiguration(int* exitCode) {
  // Relative to the working directory, which RunProgram sets to InstallFolder first.
  FILE* file = std::fopen("talvora11.cfg", "rb");
  if (!file) {
    // A missing file ends the program with code 1; a file shorter than 18 bytes ends it with code
    // 0.
    ShowMessage("No configuration file found.\nAborting.", "Error", MessageIcon::Error);
    *exitCode = 1;
    return false;
  }
  std::vector<uint8_t> raw;
  uint8_t block[4096];
  // Reads 4096-byte blocks until fread returns 0, which happens at the end of the file or on a
  // read error.
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) raw.insert(raw.end(), block, block + got);
  std::fclose(file);

  if (!ApplyConfiguration(TextModeBytes(raw), DisplayModeList, &Settings)) {
    ShowMessage("Error reading configuration file.", "Error", MessageIcon::Error);
    *exitCode = 0;
    return false;
  }
  // Only whether the file opens matters; its contents are never read.
  if (FILE* debug = std::fopen("Debug.cfg", "r")) {
    std::fclose(debug);
    Settings.fullScreen = false;
  }
  return true;
}
