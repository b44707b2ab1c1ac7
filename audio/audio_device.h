#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The program's sound: MP3 music streams (whose position is the demo's scene clock), MP3 effect samples and
// the loading screen's tracker module, mixed on SDL2 audio. Called from the main thread only; it runs an
// output callback and a decoding thread of its own, invisible to callers.
//
// Every call on an absent stream, sample or song, or made before Start succeeded (benchmark mode never starts
// it), does nothing and returns the "none" value (an empty handle, channel -1, time 0), so callers never
// need to check.

struct StreamHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(StreamHandle, StreamHandle) = default;
};
struct SampleHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SampleHandle, SampleHandle) = default;
};
struct SongHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SongHandle, SongHandle) = default;
};

constexpr int NoChannel = -1;

enum class StreamMode { PlayOnce = 0, Loop = 2 };

class AudioDevice {
 public:
  AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  // Opens the output (stereo, 16-bit) at `sampleRate` with `channelCount` voices for streams and effects.
  // When no device opens, falls back to SDL's dummy driver (with a note on standard error); false only when
  // that fails too.
  bool Start(int sampleRate, int channelCount);
  // Starts without any output and without the decoding thread: nothing plays until MixOffline asks for it
  // (a recording mixes the sound in step with the frames it renders). Positions follow the program clock.
  bool StartOffline(int sampleRate, int channelCount);
  // Offline only: decodes what is due and mixes the next `frames` stereo frames into `out`, so a stream or
  // an effect never falls silent for want of decoding. Does nothing on a device started with Start.
  void MixOffline(int16_t* out, size_t frames);
  // Stops the output and frees every stream, sample and song.
  void Close();
  bool Started() const;
  // The SDL driver in use ("dummy" after the fallback); empty when not started.
  std::string DriverName() const;

  // Data file names go through ResolveDataPath.
  StreamHandle OpenStream(const std::string& fileName, StreamMode mode);
  // Plays from the start on a free channel (restarting it if it already plays); returns the channel.
  int PlayStream(StreamHandle stream);
  // Milliseconds since PlayStream; keeps rising past the stream's end and across a loop's wrap. Frozen by
  // StopStream.
  int StreamTimeMs(StreamHandle stream);
  void StopStream(StreamHandle stream);
  void CloseStream(StreamHandle stream);

  SampleHandle LoadSample(const std::string& fileName);
  // Plays it once on a free channel; returns the channel, or -1 when every channel is busy.
  int PlaySample(SampleHandle sample);
  // Volume 0..255 of whatever plays on the channel.
  void SetChannelVolume(int channel, int volume);

  SongHandle LoadSong(const std::string& fileName);
  // Plays from the start; the module repeats until stopped.
  void PlaySong(SongHandle song);
  void StopSong(SongHandle song);
  void FreeSong(SongHandle song);
  // Milliseconds since PlaySong.
  int SongTimeMs(SongHandle song);
  // Volume 0..128.
  void SetSongVolume(SongHandle song, int volume);

  // Test hooks: a copy of the mixed output from StartCapture on (never a speaker), and the driver tried
  // after the default one fails (normally "dummy").
  void StartCaptureForTesting();
  std::vector<int16_t> TakeCaptureForTesting();
  static void SetFallbackDriverForTesting(const std::string& driver);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
