/*
 * Sums every busy channel and every added song into 32-bit totals, block by block, then clamps
 * them to 16 bits. A channel holds either a stream, read afresh each block, or a decoded sample,
 * played from sampleFrame until its end frees the channel. startOrder comes from a counter bumped
 * on each start and lets a stream take the oldest effect voice.
 */
#include "audio/audio_mixer.h"

#include "audio/audio_sample.h"
#include "audio/audio_song.h"
#include "audio/audio_stream.h"

#include <algorithm>

namespace {
// The sum and source scratch buffers are sized for this many stereo frames; longer mixes loop over
// blocks.
constexpr size_t BlockFrames = 4096;

// Example: a value of 1000 at volume 128 of 255 adds 1000*128/255 = 501, as integer division
// truncates.
void AddScaled(std::vector<int32_t>& sum, const int16_t* samples, size_t count, int volume, int fullVolume) {
  if (volume <= 0) return;
  for (size_t i = 0; i < count; ++i) sum[i] += int32_t(samples[i]) * volume / fullVolume;
}
}  // namespace

AudioMixer::AudioMixer(int channelCount)
    : channels(size_t(std::max(1, channelCount))), sum(BlockFrames * 2), source(BlockFrames * 2) {}

int AudioMixer::TakeChannel(bool mayStealEffect) {
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i].Free()) return int(i);
  if (!mayStealEffect) return -1;
  // Only effect channels are candidates; when every channel holds a stream the result is -1.
  int oldest = -1;
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i].sample && (oldest < 0 || channels[i].startOrder < channels[size_t(oldest)].startOrder))
      oldest = int(i);
  return oldest;
}

int AudioMixer::StartStream(AudioStream* stream) {
  int index = TakeChannel(true);
  if (index < 0) return -1;
  channels[size_t(index)] = Channel{stream, nullptr, 0, ++startCounter, 255};
  return index;
}

int AudioMixer::StartSample(AudioSample* sample) {
  int index = TakeChannel(false);
  if (index < 0) return -1;
  channels[size_t(index)] = Channel{nullptr, sample, 0, ++startCounter, 255};
  return index;
}

void AudioMixer::StopChannel(int channel) {
  if (channel >= 0 && channel < ChannelCount()) channels[size_t(channel)] = Channel{};
}

void AudioMixer::SetChannelVolume(int channel, int volume) {
  if (channel >= 0 && channel < ChannelCount()) channels[size_t(channel)].volume = std::clamp(volume, 0, 255);
}

void AudioMixer::AddSong(AudioSong* song) {
  if (std::find(songs.begin(), songs.end(), song) == songs.end()) songs.push_back(song);
}

void AudioMixer::RemoveSong(AudioSong* song) {
  songs.erase(std::remove(songs.begin(), songs.end(), song), songs.end());
}

void AudioMixer::Mix(int16_t* out, size_t frames, uint64_t monotonicNs) {
  for (size_t done = 0; done < frames;) {
    size_t block = std::min(BlockFrames, frames - done);
    MixBlock(out + done * 2, block, monotonicNs);
    done += block;
  }
  // The copy is of the final clamped output, after every block.
  if (capturing) captured.insert(captured.end(), out, out + frames * 2);
}

void AudioMixer::MixBlock(int16_t* out, size_t frames, uint64_t monotonicNs) {
  size_t count = frames * 2;
  std::fill(sum.begin(), sum.begin() + long(count), 0);
  for (Channel& channel : channels) {
    if (channel.stream) {
      channel.stream->Read(source.data(), frames);
      channel.stream->clock.Mixed(frames, monotonicNs);
      AddScaled(sum, source.data(), count, channel.volume, 255);
    } else if (channel.sample && channel.sample->Ready()) {
      const std::vector<int16_t>& data = channel.sample->Frames();
      // Example: a 10000-frame sample at sampleFrame 9000 in a 4096-frame block adds only 1000
      // frames, and the channel is freed.
      size_t take = std::min(frames, channel.sample->FrameCount() - channel.sampleFrame);
      AddScaled(sum, data.data() + channel.sampleFrame * 2, take * 2, channel.volume, 255);
      channel.sampleFrame += take;
      if (channel.sampleFrame >= channel.sample->FrameCount()) channel = Channel{};
    }
  }
  for (AudioSong* song : songs) {
    song->Render(source.data(), frames);
    song->clock.Mixed(frames, monotonicNs);
    AddScaled(sum, source.data(), count, song->volume.load(std::memory_order_relaxed), 128);
  }
  // Clamped so loud sums saturate instead of wrapping around.
  for (size_t i = 0; i < count; ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
}

void AudioMixer::StartCapture() {
  captured.clear();
  capturing = true;
}

std::vector<int16_t> AudioMixer::TakeCapture() {
  capturing = false;
  return std::move(captured);
}
