#pragma once
// A song as data: tracks of notes with their mixer settings, and the helpers the songs are written with.
// Mix() renders it: every note on its own, summed per track, then sends to one shared echo and one reverb.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/forge/sound/audio_buffer.h"
#include "tools/forge/sound/instruments.h"

struct Track {
  float gain = 1;
  float reverb = 0;  // send levels
  float echo = 0;
  float duck = 0;  // how far the kick pushes this track down (0..1)
  std::vector<Note> notes;
  std::vector<std::pair<double, float>> volume;  // (seconds, gain) points, linear between them
};

struct Score {
  double seconds = 60;
  uint64_t seed = 1;
  double reverbRoom = 0.84, reverbDamp = 0.4;
  double echoSeconds = 0.375, echoFeedback = 0.4, echoToneHz = 3500;
  std::vector<Track> tracks;
  std::vector<std::pair<double, float>> masterVolume;

  Track& AddTrack(float gain, float reverb = 0, float echo = 0, float duck = 0) {
    tracks.push_back(Track{gain, reverb, echo, duck, {}, {}});
    return tracks.back();
  }
};

StereoBuffer Mix(const Score& score);

// A stretch of steady tempo starting at `start` seconds.
struct Tempo {
  double start;
  double bpm;
  double Beat(double beat) const { return start + beat * 60.0 / bpm; }
  double Bar(double bar) const { return Beat(bar * 4); }
  double Beats(double beats) const { return beats * 60.0 / bpm; }  // a duration
};

// Drum steps: one character per sixteenth, repeated over `bars` bars. 'X' loud, 'x' normal, 'o' soft,
// anything else a rest. The note's velocity scales all three.
void Steps(Track& track, Note proto, const Tempo& tempo, double fromBar, int bars, const std::string& pattern);

struct SeqStep {
  double beat;    // from the start of the phrase
  double length;  // in beats
  double pitch;
};
// A phrase of notes, placed `fromBeat` beats into the tempo, repeated `times` times every `everyBeats`.
void Phrase(Track& track, Note proto, const Tempo& tempo, double fromBeat, std::initializer_list<SeqStep> steps,
            int times = 1, double everyBeats = 0);

// Notes held together from `time` for `length` seconds.
void Chord(Track& track, Note proto, double time, double length, std::initializer_list<double> pitches);

// Cycles through `pitches` every `stepBeats` beats for `beats` beats.
void Arpeggio(Track& track, Note proto, const Tempo& tempo, double fromBeat, double beats, double stepBeats,
              const std::vector<double>& pitches, double gate = 0.5);

// The gain that volume points give at `t` seconds: linear between them, held beyond the first and last.
float GainAt(const std::vector<std::pair<double, float>>& points, double t);

// Volume ramps for a track or the master.
void Ramp(std::vector<std::pair<double, float>>& points, double from, float fromGain, double to, float toGain);
