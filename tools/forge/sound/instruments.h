#pragma once
// The synthesiser's voices. Each note is rendered on its own into a short stereo buffer, which the mixer
// adds into its track at the note's time.
#include <cstdint>

#include "tools/forge/sound/audio_buffer.h"

enum class Instrument {
  Kick,
  Snare,
  Clap,
  ClosedHat,
  OpenHat,
  Crash,
  Tom,
  Shaker,
  Bass,
  SubBass,
  Acid,
  Pad,
  Strings,
  Lead,
  Pluck,
  Bell,
  Choir,
  Riser,
  Impact,
  ReverseCrash,
  Drone,
};

struct Note {
  Instrument instrument;
  double time;            // seconds from the start of the song
  double length;          // how long the key is held, in seconds
  double pitch = 60;      // MIDI note number (drums use it as a tuning hint)
  float velocity = 0.8f;  // 0..1
  float pan = 0;          // -1 (left) .. 1 (right)
  float bright = 0.5f;    // timbre: 0 dark .. 1 bright
};

StereoBuffer RenderNote(const Note& note, uint64_t seed);
