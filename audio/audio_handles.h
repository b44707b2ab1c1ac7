#pragma once
// The program-wide sound handles and the sound steps of start-up, scene release and exit.
#include "audio/audio_device.h"

// The one audio component of the program. Never started in benchmark mode, so every call on it does nothing.
extern AudioDevice Audio;

// The music stream whose position is the running scene's clock. With music off, the silent looping stream.
extern StreamHandle CurrentStream;
// The channel the current music plays on, as returned when INTRO, CRYPT or SKY started their stream.
extern int CurrentMusicChannel;

// One slot per scene with music of its own: its Init moves the current stream here before opening its own.
enum SceneStreamSlotIndex {
  CryptStreamSlot,
  CubeshowStreamSlot,
  FallStreamSlot,
  LasershowStreamSlot,
  SkyStreamSlot,
  OutroStreamSlot,
  IntroStreamSlot,
  SceneStreamSlotCount
};
extern StreamHandle SceneStreamSlot[SceneStreamSlotCount];

// The effect samples, in loading order.
enum EffectSampleIndex {
  FxBlamSample,
  WooshSample,
  Woosh1Sample,
  SweepSample,
  BangSample,
  BangRevSample,
  PbySample,
  IceRoomSample,
  JetSample,
  Th1Sample,
  Th2Sample,
  EffectSampleCount
};
extern SampleHandle EffectSample[EffectSampleCount];
extern const char* const EffectSampleFile[EffectSampleCount];

// The loading screen's tracker module.
extern SongHandle LoadingSong;

constexpr int AudioSampleRate = 44100;
constexpr int AudioChannelCount = 16;
constexpr const char* SilentStreamFile = "data/blank.mp3";

// Start-up starts the component without any output from now on: a recording mixes the sound itself
// (AudioDevice::MixOffline) in step with its frames.
void UseOfflineAudio();

// Start-up: starts the component (falling back to the dummy driver inside). False only when no output at
// all could be opened; the caller then shows "Error Initializing Audio System".
bool StartAudioSystem();
// Demo with music off: the silent looping stream becomes the current stream, so scenes have a clock.
void OpenSilentStream();
// Loads the eleven effect samples in their order (a missing one stays empty).
void LoadEffectSamples();
// Scene release: stops the current stream; with `closeStreams` also closes it and every scene slot and
// sets them all to none.
void ReleaseSceneStreams(bool closeStreams);
// Exit: closes the component and everything it holds; every handle becomes none.
void CloseAudioSystem();
