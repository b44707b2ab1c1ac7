/*
 * Holds the program-wide handles and drives them through the one AudioDevice. Start-up picks live
 * or offline output, then opens the silent stream and loads the effects. Scene release and exit
 * close what is open and reset each handle to none, so a later step never acts on a closed id.
 */
#include "audio/audio_handles.h"

AudioDevice Audio;
StreamHandle CurrentStream;
int CurrentMusicChannel = NoChannel;
StreamHandle SceneStreamSlot[SceneStreamSlotCount];
SampleHandle EffectSample[EffectSampleCount];
SongHandle LoadingSong;

const char* const EffectSampleFile[EffectSampleCount] = {
    "data/fxblam.mp3", "data/woosh.mp3",   "data/woosh1.mp3", "data/sweep.mp3", "data/bang.mp3", "data/bangrev.mp3",
    "data/pby.mp3",    "data/iceroom.mp3", "data/jet.mp3",    "data/th1.mp3",   "data/th2.mp3"};

namespace {
bool offlineAudio = false;
}

void UseOfflineAudio() { offlineAudio = true; }

bool StartAudioSystem() {
  if (offlineAudio) return Audio.StartOffline(AudioSampleRate, AudioChannelCount);
  return Audio.Start(AudioSampleRate, AudioChannelCount);
}

void OpenSilentStream() { CurrentStream = Audio.OpenStream(SilentStreamFile, StreamMode::Loop); }

void LoadEffectSamples() {
  for (int i = 0; i < EffectSampleCount; ++i) EffectSample[i] = Audio.LoadSample(EffectSampleFile[i]);
}

void ReleaseSceneStreams(bool closeStreams) {
  // The stream is stopped even when it stays open.
  if (CurrentStream) Audio.StopStream(CurrentStream);
  if (!closeStreams) return;
  if (CurrentStream) Audio.CloseStream(CurrentStream);
  CurrentStream = {};
  for (StreamHandle& slot : SceneStreamSlot) {
    if (slot) Audio.CloseStream(slot);
    slot = {};
  }
}

void CloseAudioSystem() {
  Audio.Close();
  // Close has already freed everything the device held, so the handles are only cleared.
  CurrentStream = {};
  CurrentMusicChannel = NoChannel;
  for (StreamHandle& slot : SceneStreamSlot) slot = {};
  for (SampleHandle& sample : EffectSample) sample = {};
  LoadingSong = {};
}
