#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class AudioStream;
class AudioSample;
class AudioSong;

// Mixes the playing streams, effect voices and songs into the output. Every call is made with the device's
// mixer lock held (the output callback holds it while it mixes).
class AudioMixer {
 public:
  explicit AudioMixer(int channelCount);

  // Both return the channel, or -1 when none could be had. A stream takes a free channel or, when all are
  // busy, the oldest effect voice's (music must never fail to start); an effect takes only a free one.
  int StartStream(AudioStream* stream);
  int StartSample(AudioSample* sample);
  void StopChannel(int channel);
  // 0..255; starting a sound on a channel sets it back to 255.
  void SetChannelVolume(int channel, int volume);
  int ChannelCount() const { return int(channels.size()); }

  void AddSong(AudioSong* song);
  void RemoveSong(AudioSong* song);

  // Interleaved stereo, signed 16-bit.
  void Mix(int16_t* out, size_t frames, uint64_t monotonicNs);

  // Test hook: keeps a copy of everything mixed from now on.
  void StartCapture();
  std::vector<int16_t> TakeCapture();

 private:
  struct Channel {
    AudioStream* stream = nullptr;
    AudioSample* sample = nullptr;
    size_t sampleFrame = 0;
    uint64_t startOrder = 0;
    int volume = 255;
    bool Free() const { return !stream && !sample; }
  };
  int TakeChannel(bool mayStealEffect);
  void MixBlock(int16_t* out, size_t frames, uint64_t monotonicNs);

  std::vector<Channel> channels;
  std::vector<AudioSong*> songs;
  uint64_t startCounter = 0;
  std::vector<int32_t> sum;
  std::vector<int16_t> source;
  bool capturing = false;
  std::vector<int16_t> captured;
};
