/*
 * Runs the program's sound on SDL2. Start opens an output device, falling back to a second driver,
 * builds the mixer and launches a thread that decodes queued effect samples and fills every open
 * stream ahead. That thread runs every 40 ms, or sooner when woken. StartOffline skips both the
 * device and the thread, and MixOffline then decodes and mixes on the caller's thread. Streams and
 * samples live in id-keyed maps under registryLock, shared with that thread; songs live in a map
 * outside that lock. Every change the mixer sees is made inside MixerLock, which holds the SDL
 * output callback off.
 */
#include "audio/audio_device.h"

#include "audio/audio_mixer.h"
#include "audio/audio_sample.h"
#include "audio/audio_song.h"
#include "audio/audio_stream.h"
#include "core/clock.h"
#include "core/data_path.h"
#include "platform/alsa_quiet.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

namespace {

// The driver tried after the default one fails to open; the test hook may replace it before Start.
std::string fallbackDriver = "dummy";

// Nanoseconds on the monotonic clock, passed to the mixer on each mix call and to the clocks when
// a position is stopped or read.
uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

// Frames per output buffer asked of SDL; at 44100 Hz, 1024 frames are about 23 ms of sound per
// callback.
constexpr int OutputBufferFrames = 1024;
// Longest sleep of the decoding thread between rounds when nothing wakes it.
constexpr auto DecodeInterval = std::chrono::milliseconds(40);

}  // namespace

struct AudioDevice::Impl {
  SDL_AudioDeviceID device = 0;  // 0 when offline
  bool offline = false;
  int sampleRate = 44100;
  std::string driver;
  std::unique_ptr<AudioMixer> mixer;

  // Shared with the decoding thread.
  std::mutex registryLock;
  std::condition_variable wake;
  bool quitting = false;
  bool decodeWanted = false;  // a stream was opened or rewound: decode now rather than at the next round
  // Keyed by handle id and held by shared_ptr, so a decoding round that copied a stream keeps it
  // alive even if CloseStream erases it meanwhile.
  std::map<uint32_t, std::shared_ptr<AudioStream>> streams;
  std::map<uint32_t, std::shared_ptr<AudioSample>> samples;
  // Filled by LoadSample; DecodeDue swaps the whole list out, so each queued sample is decoded in
  // exactly one round.
  std::vector<std::shared_ptr<AudioSample>> samplesToDecode;
  std::thread worker;

  std::map<uint32_t, std::unique_ptr<AudioSong>> songs;  // main thread and mixer only
  // One counter for streams, samples and songs, so the three kinds never share an id; it starts at
  // 1 because id 0 is the empty handle.
  uint32_t nextId = 1;

  // Holds the output callback off while the main thread changes what the mixer sees.
  struct MixerLock {
    // With device 0 (offline) nothing is locked, since the mixer then runs only from MixOffline on
    // the caller's thread.
    explicit MixerLock(SDL_AudioDeviceID device) : device(device) {
      if (device) SDL_LockAudioDevice(device);
    }
    ~MixerLock() {
      if (device) SDL_UnlockAudioDevice(device);
    }
    SDL_AudioDeviceID device;
  };

  // Runs on SDL's audio thread; the buffer is stereo 16-bit, 4 bytes a frame, so 4096 bytes are
  // mixed as 1024 frames.
  static void OutputCallback(void* user, Uint8* bytes, int length) {
    auto* self = static_cast<Impl*>(user);
    self->mixer->Mix(reinterpret_cast<int16_t*>(bytes), size_t(length) / 4, MonotonicNs());
  }

  // Called up to twice by Start. The hint forces the named driver only for this subsystem init and
  // is reset at once after it. The mixer exists before the device opens because the callback uses
  // it. With no allowed changes, SDL converts to exactly the wanted format.
  bool OpenOutput(const char* driverName, int channelCount) {
    SilenceAlsaDiagnostics();
    if (driverName) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverName, SDL_HINT_OVERRIDE);
    bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driverName) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) return false;
    mixer = std::make_unique<AudioMixer>(channelCount);
    SDL_AudioSpec wanted{}, obtained{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = OutputBufferFrames;
    wanted.callback = OutputCallback;
    wanted.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // The subsystem is shut again so a second attempt with another driver starts from scratch.
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    driver = current ? current : "";
    return true;
  }

  // The dummy driver has no playback clock (it paces its callbacks by sleeping, and falls behind), and a
  // sped-up or fixed-step program clock must drive positions by its own rate.
  bool FollowProgramClock() const {
    return offline || driver == "dummy" || FixedStepClockActive() || ClockTimeScale() != 1.0;
  }

  // The worker's body. It decodes with the lock released, then waits until DecodeInterval passes,
  // a stream asks for decoding, a sample is queued, or Close sets quitting. A request made while a
  // round runs is already true in the predicate, so the next round starts without sleeping.
  void DecodeLoop() {
    std::unique_lock lock(registryLock);
    while (!quitting) {
      lock.unlock();
      DecodeDue();
      lock.lock();
      wake.wait_for(lock, DecodeInterval, [this] { return quitting || decodeWanted || !samplesToDecode.empty(); });
      decodeWanted = false;
    }
  }

  // Every sample waiting to be decoded, and every stream filled ahead: the decoding thread's round, or
  // offline the mixer's turn.
  void DecodeDue() {
    // Pointers are copied under the lock and the slow decoding runs outside it, so the main
    // thread's lookups and registrations do not wait on a decode.
    std::vector<std::shared_ptr<AudioStream>> toFill;
    std::vector<std::shared_ptr<AudioSample>> toDecode;
    {
      std::lock_guard guard(registryLock);
      for (auto& [id, stream] : streams) toFill.push_back(stream);
      toDecode.swap(samplesToDecode);
    }
    for (auto& sample : toDecode) sample->Decode();
    for (auto& stream : toFill) stream->DecodeAhead();
  }

  // Locked because the decoding thread reads the same map.
  std::shared_ptr<AudioStream> FindStream(StreamHandle handle) {
    std::lock_guard guard(registryLock);
    auto found = streams.find(handle.id);
    return found == streams.end() ? nullptr : found->second;
  }
  std::shared_ptr<AudioSample> FindSample(SampleHandle handle) {
    std::lock_guard guard(registryLock);
    auto found = samples.find(handle.id);
    return found == samples.end() ? nullptr : found->second;
  }
  // No registry lock: songs are only touched on the main thread and, by raw pointer, in the mixer.
  AudioSong* FindSong(SongHandle handle) {
    auto found = songs.find(handle.id);
    return found == songs.end() ? nullptr : found->second.get();
  }

  // The caller must hold MixerLock. The position is frozen first, then the channel is freed so the
  // mixer stops reading the stream.
  void StopStreamLocked(AudioStream& stream) {
    stream.clock.Stop(FollowProgramClock(), ProgramClockNs(), MonotonicNs());
    if (stream.channel != NoChannel) mixer->StopChannel(stream.channel);
    stream.channel = NoChannel;
  }

  // The flag is set under the lock before notifying, so the worker cannot test its predicate
  // between the two and miss the wake.
  void WakeDecoder() {
    {
      std::lock_guard guard(registryLock);
      decodeWanted = true;
    }
    wake.notify_all();
  }

  // Null when the file does not open or will not decode as 16-bit stereo at the device's rate.
  std::unique_ptr<Mp3Decoder> OpenMp3(const std::string& fileName) {
    auto decoder = std::make_unique<Mp3Decoder>();
    if (!decoder->Open(ResolveDataPath(fileName), sampleRate)) return nullptr;
    return decoder;
  }
};

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() { Close(); }

// A second call on a started device returns true and changes nothing. On failure impl stays null,
// so every later call does nothing. The device is unpaused last, after the worker runs and impl
// holds the state.
bool AudioDevice::Start(int sampleRate, int channelCount) {
  if (impl) return true;
  auto started = std::make_unique<Impl>();
  started->sampleRate = sampleRate;
  if (!started->OpenOutput(nullptr, channelCount)) {
    std::fprintf(stderr, "Audio: no output device (%s); continuing on the %s driver\n", SDL_GetError(),
                 fallbackDriver.c_str());
    if (!started->OpenOutput(fallbackDriver.c_str(), channelCount)) return false;
  }
  Impl* self = started.get();
  started->worker = std::thread([self] { self->DecodeLoop(); });
  impl = std::move(started);
  SDL_PauseAudioDevice(impl->device, 0);
  return true;
}

bool AudioDevice::StartOffline(int sampleRate, int channelCount) {
  if (impl) return true;
  // No SDL device, so device stays 0 and every MixerLock is empty; there is no worker thread
  // either.
  impl = std::make_unique<Impl>();
  impl->offline = true;
  impl->sampleRate = sampleRate;
  impl->driver = "offline";
  impl->mixer = std::make_unique<AudioMixer>(channelCount);
  return true;
}

void AudioDevice::MixOffline(int16_t* out, size_t frames) {
  if (!impl || !impl->offline) return;
  // A stream decodes at most a second ahead, so the mix goes in slices well inside that.
  const size_t slice = size_t(impl->sampleRate) / 4;
  // Example: 30000 frames at 44100 Hz go as slices of 11025, 11025 and 7950, each preceded by a
  // decoding round.
  for (size_t done = 0; done < frames;) {
    const size_t count = std::min(slice, frames - done);
    impl->DecodeDue();
    impl->mixer->Mix(out + done * 2, count, MonotonicNs());
    done += count;
  }
}

// Order matters. Closing the device first ensures no callback touches the mixer; the worker is
// then told to quit and joined before impl, which it points into, is destroyed; only then is the
// subsystem shut.
void AudioDevice::Close() {
  if (!impl) return;
  if (impl->offline) {
    impl.reset();
    return;
  }
  SDL_CloseAudioDevice(impl->device);  // no callback runs after this
  {
    std::lock_guard guard(impl->registryLock);
    impl->quitting = true;
  }
  impl->wake.notify_all();
  impl->worker.join();
  impl.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Started() const { return impl != nullptr; }

std::string AudioDevice::DriverName() const { return impl ? impl->driver : std::string(); }

StreamHandle AudioDevice::OpenStream(const std::string& fileName, StreamMode mode) {
  if (!impl) return {};
  auto decoder = impl->OpenMp3(fileName);
  if (!decoder) return {};
  auto stream = std::make_shared<AudioStream>(std::move(decoder), mode == StreamMode::Loop, impl->sampleRate);
  StreamHandle handle{impl->nextId++};
  {
    std::lock_guard guard(impl->registryLock);
    impl->streams[handle.id] = std::move(stream);
  }
  // Woken so the new stream is decoded ahead now rather than at the next round.
  impl->WakeDecoder();
  return handle;
}

int AudioDevice::PlayStream(StreamHandle handle) {
  if (!impl) return NoChannel;
  auto stream = impl->FindStream(handle);
  if (!stream) return NoChannel;
  {
    // Stopping first frees any channel the stream already plays on, so a restart never takes a
    // second one.
    Impl::MixerLock lock(impl->device);
    impl->StopStreamLocked(*stream);
  }
  // A stream fresh from opening or stopping is already decoded ahead from its start. The rewind waits for
  // the decoder, so the mixer is not held meanwhile.
  if (!stream->rewound) stream->Rewind();
  stream->rewound = false;
  int channel = NoChannel;
  {
    Impl::MixerLock lock(impl->device);
    // The channel is -1 when no channel is free and none holds an effect; the clock starts anyway.
    channel = stream->channel = impl->mixer->StartStream(stream.get());
    stream->clock.Start(ProgramClockNs());
  }
  impl->WakeDecoder();
  return channel;
}

int AudioDevice::StreamTimeMs(StreamHandle handle) {
  if (!impl) return 0;
  auto stream = impl->FindStream(handle);
  if (!stream) return 0;
  Impl::MixerLock lock(impl->device);
  // Whether the position follows the program clock or the mixed frames is decided afresh on each
  // read by FollowProgramClock.
  return int(stream->clock.PositionMs(impl->FollowProgramClock(), ProgramClockNs(), MonotonicNs()));
}

void AudioDevice::StopStream(StreamHandle handle) {
  if (!impl) return;
  auto stream = impl->FindStream(handle);
  if (!stream) return;
  {
    Impl::MixerLock lock(impl->device);
    impl->StopStreamLocked(*stream);
  }
  // Ready for the next play: decoding from the start again begins now.
  if (!stream->rewound) {
    stream->Rewind();
    impl->WakeDecoder();
  }
}

void AudioDevice::CloseStream(StreamHandle handle) {
  if (!impl) return;
  auto stream = impl->FindStream(handle);
  if (!stream) return;
  {
    Impl::MixerLock lock(impl->device);
    impl->StopStreamLocked(*stream);
  }
  // Erased only after its channel is stopped, so the mixer holds no pointer to it once the map
  // drops its reference.
  std::lock_guard guard(impl->registryLock);
  impl->streams.erase(handle.id);
}

SampleHandle AudioDevice::LoadSample(const std::string& fileName) {
  if (!impl) return {};
  auto decoder = impl->OpenMp3(fileName);
  if (!decoder) return {};
  auto sample = std::make_shared<AudioSample>(std::move(decoder));
  SampleHandle handle{impl->nextId++};
  {
    std::lock_guard guard(impl->registryLock);
    impl->samples[handle.id] = sample;
    // Queued for the worker, whose wait ends on a non-empty queue, so decodeWanted is not needed;
    // offline, the next MixOffline decodes it.
    impl->samplesToDecode.push_back(sample);
  }
  impl->wake.notify_all();
  return handle;
}

int AudioDevice::PlaySample(SampleHandle handle) {
  if (!impl) return NoChannel;
  auto sample = impl->FindSample(handle);
  if (!sample) return NoChannel;
  Impl::MixerLock lock(impl->device);
  // A sample not yet decoded takes its channel at once but stays silent in the mixer until it is
  // ready.
  return impl->mixer->StartSample(sample.get());
}

void AudioDevice::SetChannelVolume(int channel, int volume) {
  if (!impl) return;
  Impl::MixerLock lock(impl->device);
  impl->mixer->SetChannelVolume(channel, volume);
}

SongHandle AudioDevice::LoadSong(const std::string& fileName) {
  if (!impl) return {};
  auto song = std::make_unique<AudioSong>(impl->sampleRate);
  if (!song->Load(ResolveDataPath(fileName))) return {};
  SongHandle handle{impl->nextId++};
  impl->songs[handle.id] = std::move(song);
  return handle;
}

void AudioDevice::PlaySong(SongHandle handle) {
  if (!impl) return;
  AudioSong* song = impl->FindSong(handle);
  if (!song) return;
  Impl::MixerLock lock(impl->device);
  // Started under the mixer lock so the callback never renders a half-reset song; a song that
  // fails to start is neither added nor timed.
  if (!song->Start()) return;
  song->clock.Start(ProgramClockNs());
  impl->mixer->AddSong(song);
}

void AudioDevice::StopSong(SongHandle handle) {
  if (!impl) return;
  AudioSong* song = impl->FindSong(handle);
  if (!song) return;
  Impl::MixerLock lock(impl->device);
  // Removed from the mixer before its clock stops and End runs, so the callback no longer renders
  // it.
  impl->mixer->RemoveSong(song);
  song->clock.Stop(impl->FollowProgramClock(), ProgramClockNs(), MonotonicNs());
  song->End();
}

void AudioDevice::FreeSong(SongHandle handle) {
  // StopStream-like order: StopSong takes the song out of the mixer before erase destroys it.
  if (!impl || !impl->FindSong(handle)) return;
  StopSong(handle);
  impl->songs.erase(handle.id);
}

int AudioDevice::SongTimeMs(SongHandle handle) {
  if (!impl) return 0;
  AudioSong* song = impl->FindSong(handle);
  if (!song) return 0;
  Impl::MixerLock lock(impl->device);
  return int(song->clock.PositionMs(impl->FollowProgramClock(), ProgramClockNs(), MonotonicNs()));
}

void AudioDevice::SetSongVolume(SongHandle handle, int volume) {
  if (!impl) return;
  // No mixer lock: the volume is atomic and read by the mixer with relaxed order. It is clamped to
  // 0..128 because the mixer divides by 128.
  if (AudioSong* song = impl->FindSong(handle)) song->volume.store(std::clamp(volume, 0, 128));
}

void AudioDevice::StartCaptureForTesting() {
  if (!impl) return;
  Impl::MixerLock lock(impl->device);
  impl->mixer->StartCapture();
}

std::vector<int16_t> AudioDevice::TakeCaptureForTesting() {
  if (!impl) return {};
  Impl::MixerLock lock(impl->device);
  return impl->mixer->TakeCapture();
}

// Static, so it applies to the next Start of any device.
void AudioDevice::SetFallbackDriverForTesting(const std::string& driver) { fallbackDriver = driver; }
