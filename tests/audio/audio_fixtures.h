#pragma once
// Sound files for the audio tests and the mixer benchmark, made on the spot with sox and lame in a fresh
// temporary folder, plus helpers to measure captured output.
#include "tests/audio/tiny_xm.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace audio_fixtures {

// A tone file: `seconds` of a sine at `hz` and peak `amplitude` (0..1), encoded to MP3 at the given rate
// and channel count. False when sox or lame failed.
inline bool MakeToneMp3(const std::string& path, double hz, double seconds, double amplitude = 0.5, int rate = 44100,
                        int channels = 2) {
  std::string wav = path + ".wav";
  std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" + wav +
                        "' synth " + std::to_string(seconds) + " sine " + std::to_string(hz) + " vol " +
                        std::to_string(amplitude) + " && lame --quiet -b 128 '" + wav + "' '" + path + "'";
  bool made = std::system(command.c_str()) == 0;
  std::filesystem::remove(wav);
  return made && std::filesystem::exists(path);
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string MakeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

inline void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Root mean square of one channel (0 left, 1 right) of interleaved stereo, from frame `from` on.
inline double Rms(const std::vector<int16_t>& stereo, int channel = 0, size_t from = 0) {
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = from * 2 + size_t(channel); i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Level (RMS of the left channel, 1 s to 2 s) of an MP3 as an independent decoder (lame) hears it.
inline double ReferenceRms(const std::string& mp3) {
  std::string wav = mp3 + ".decoded.wav";
  if (std::system(("lame --quiet --decode '" + mp3 + "' '" + wav + "'").c_str()) != 0) return 0.0;
  std::ifstream file(wav, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(wav);
  constexpr size_t Header = 44, From = 44100, To = 88200;
  if (bytes.size() < Header + To * 4) return 0.0;
  std::vector<int16_t> stereo((To - From) * 2);
  std::memcpy(stereo.data(), bytes.data() + Header + From * 4, stereo.size() * 2);
  return Rms(stereo);
}

// Strength of one frequency in the left channel (Goertzel), normalised so a full-scale sine gives ~0.5.
inline double ToneStrength(const std::vector<int16_t>& stereo, double hz, int rate = 44100) {
  size_t n = stereo.size() / 2;
  if (n == 0) return 0.0;
  double w = 2.0 * M_PI * hz / rate, coefficient = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
  for (size_t i = 0; i < n; ++i) {
    double s0 = stereo[i * 2] / 32768.0 + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return std::sqrt(std::max(0.0, power)) / double(n);
}

// Frequency of the left channel from its upward zero crossings.
inline double ZeroCrossingHz(const std::vector<int16_t>& stereo, int rate = 44100) {
  size_t n = stereo.size() / 2, first = 0, last = 0, crossings = 0;
  for (size_t i = 1; i < n; ++i) {
    if (stereo[(i - 1) * 2] < 0 && stereo[i * 2] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings > 1 ? double(crossings - 1) * rate / double(last - first) : 0.0;
}

}  // namespace audio_fixtures
