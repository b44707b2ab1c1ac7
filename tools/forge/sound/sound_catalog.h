#pragma once
// Every sound file the program reads, with how to make its bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SoundFile {
  std::string name;                            // as it appears in "Data"
  double cost;                                 // rough rendering effort, to start the longest first
  std::function<std::vector<uint8_t>()> make;  // empty result means failure
};

std::vector<SoundFile> SoundCatalog();

// Stereo 44.1 kHz MP3 bit rates.
inline constexpr int SongKbps = 128;
inline constexpr int EffectKbps = 192;  // sharp transients overshoot less with less quantisation noise
inline constexpr int SilenceKbps = 32;
inline constexpr double SilentLoopSeconds = 2.0;
