// Measures what the audio component costs the machine while it plays one music stream, one tracker module
// and eight effect samples at once: CPU time of the whole process (output callback, decoding thread, idle
// main thread) per second of wall time. Run by tools/bench/audio.sh.
#include "audio/audio_device.h"
#include "tests/audio/audio_fixtures.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace audio_fixtures;

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
  return double(
             std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count()) /
         1e6;
}

struct Cost {
  double cpuPercent;
  double mixedSeconds;
  double wallSeconds;
};

// Runs for `seconds` with the main thread reading the stream position at 60 Hz, as a scene does.
Cost Measure(AudioDevice& audio, StreamHandle stream, double seconds) {
  audio.StartCaptureForTesting();
  double wallStart = WallSeconds(), cpuStart = CpuSeconds();
  while (WallSeconds() - wallStart < seconds) {
    audio.StreamTimeMs(stream);
    SleepMs(16);
  }
  double wall = WallSeconds() - wallStart, cpu = CpuSeconds() - cpuStart;
  size_t frames = audio.TakeCaptureForTesting().size() / 2;
  return {100.0 * cpu / wall, double(frames) / 44100.0, wall};
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  std::string folder = MakeTempFolder("talvora-audio-bench-");
  if (folder.empty() || !MakeToneMp3(folder + "/music.mp3", 330, seconds + 5) ||
      !MakeToneMp3(folder + "/effect.mp3", 880, seconds + 5, 0.1) || !WriteTinyXm(folder + "/song.xm")) {
    std::fprintf(stderr, "audio bench: could not make the sound files (sox, lame)\n");
    return 1;
  }

  AudioDevice audio;
  if (!audio.Start(44100, 16)) {
    std::fprintf(stderr, "audio bench: no audio output\n");
    return 1;
  }
  SleepMs(500);
  Cost idle = Measure(audio, StreamHandle{}, 3.0);

  StreamHandle stream = audio.OpenStream(folder + "/music.mp3", StreamMode::PlayOnce);
  SongHandle song = audio.LoadSong(folder + "/song.xm");
  SampleHandle effect = audio.LoadSample(folder + "/effect.mp3");
  SleepMs(500);  // the effect is decoded on the worker thread meanwhile
  audio.PlayStream(stream);
  audio.PlaySong(song);
  int voices = 0;
  for (int i = 0; i < 8; ++i) voices += audio.PlaySample(effect) != NoChannel;
  SleepMs(500);
  Cost busy = Measure(audio, stream, seconds);
  std::string driver = audio.DriverName();
  audio.Close();
  std::filesystem::remove_all(folder);

  // The dummy driver paces itself by sleeping and mixes somewhat less than real time; the cost per second
  // of sound mixed is given as well, so a slow driver does not flatter the figure.
  double perSoundSecond = busy.cpuPercent * busy.wallSeconds / std::max(busy.mixedSeconds, 1e-9);
  std::printf("driver: %s\n", driver.c_str());
  std::printf("idle output:                    %.2f%% of one core\n", idle.cpuPercent);
  std::printf("1 stream + 1 song + %d samples: %.2f%% of one core (%.1f s of sound mixed in %.1f s)\n", voices,
              busy.cpuPercent, busy.mixedSeconds, busy.wallSeconds);
  std::printf("per second of sound mixed:      %.2f%% of one core\n", perSoundSecond);
  bool met = std::max(busy.cpuPercent, perSoundSecond) < 2.0;
  std::printf("goal: under 2%% of one core -> %s\n", met ? "met" : "NOT MET");
  return 0;
}
