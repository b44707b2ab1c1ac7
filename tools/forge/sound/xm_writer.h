#pragma once
// Writes FastTracker 2 extended modules (version 1.04): header, packed patterns, instruments with one
// 16-bit sample each.
#include <cstdint>
#include <string>
#include <vector>

struct XmSample {
  std::vector<int16_t> data;
  uint32_t loopStart = 0, loopLength = 0;  // in samples; a length of 0 means no loop
  uint8_t volume = 64;
  int8_t finetune = 0;
  int8_t relativeNote = 0;
  uint8_t panning = 128;
};

struct XmEnvelopePoint {
  uint16_t tick;
  uint16_t value;  // 0..64
};

struct XmInstrument {
  std::string name;
  XmSample sample;
  std::vector<XmEnvelopePoint> volumeEnvelope;  // empty: no envelope
  int sustainPoint = -1;                        // index into the envelope, -1 for none
  uint16_t fadeout = 0;
};

struct XmCell {
  uint8_t note = 0;        // 1 = C-0 .. 96 = B-7, 97 = key off
  uint8_t instrument = 0;  // 1-based, 0 = none
  uint8_t volume = 0;      // volume column byte (0x10..0x50 sets the volume 0..64)
  uint8_t effect = 0, param = 0;
};

struct XmPattern {
  int rows = 64;
  std::vector<XmCell> cells;  // rows x channels, row-major
};

struct XmModule {
  std::string name;
  int channels = 8;
  int ticksPerRow = 6;
  int bpm = 125;
  uint16_t restart = 0;
  std::vector<uint8_t> order;
  std::vector<XmPattern> patterns;
  std::vector<XmInstrument> instruments;
};

std::vector<uint8_t> WriteXm(const XmModule& module);

// XM note number for a MIDI note (C-4, XM note 49, is MIDI 60).
inline uint8_t XmNote(int midi) { return static_cast<uint8_t>(midi - 11); }

// Sets relative note and finetune so that a sample recorded at `sampleRate` whose tone is `toneHz` sounds
// at its true pitch for the note that matches that tone (C-4 plays 261.63 Hz).
void TuneSample(XmSample& sample, double sampleRate, double toneHz);
