#pragma once
// The band every song is arranged for, and the arranging moves the songs share: drum grooves, bass lines,
// chord pads, arpeggios and the accents that land on a scene's flashes and cuts.
#include <string>
#include <vector>

#include "tools/forge/sound/score.h"

struct ChordName {
  int root;  // MIDI note of the root, around the bass register an octave above (e.g. 45 for A2)
  bool minor;
  std::vector<double> Triad(int octaveUp = 1) const {
    double r = root + 12 * octaveUp;
    return {r, r + (minor ? 3 : 4), r + 7};
  }
};
using Progression = std::vector<ChordName>;

enum class Groove {
  Pulse,   // soft kick on every beat
  Half,    // kick on 1, snare on 3, eighth hats
  Four,    // four on the floor, claps on 2 and 4, offbeat open hats, sixteenth closed hats
  Break,   // syncopated kick and snare, busy hats
  Gallop,  // driving sixteenth bass-drum figure for the fastest stretches
};

struct Band {
  explicit Band(Score& score);
  Track& kick;
  Track& snare;
  Track& hats;
  Track& perc;
  Track& bass;
  Track& pad;
  Track& keys;
  Track& lead;
  Track& bell;
  Track& choir;
  Track& fx;

  // Drums for `bars` bars from `fromBar`; `fill` puts a snare/tom fill in the last bar.
  void Drums(const Tempo& tempo, double fromBar, int bars, Groove groove, float level = 0.9f, bool fill = false);
  // One chord per `barsPerChord` bars, cycling through the progression.
  void Pads(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
            Instrument instrument = Instrument::Pad, float level = 0.5f, float bright = 0.4f);
  void Bassline(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
                const std::string& rhythm = "x.x.x.x.x.x.x.x.", Instrument instrument = Instrument::Bass,
                float level = 0.8f, float bright = 0.4f);
  void Arp(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
           double stepBeats = 0.25, float level = 0.4f, float bright = 0.5f, Instrument instrument = Instrument::Pluck);
  // A crash (and, when `big`, a low impact) landing exactly at `time`.
  void Accent(double time, bool big = false, float level = 0.8f);
  // A noise riser and a reversed cymbal that both end exactly at `time`.
  void RiseInto(double time, double seconds, float level = 0.6f);
};

// Ends the song as music at `time`, where its last scene ends: a closing hit lands there, nothing starts
// after it, and the whole mix (echo and reverb tails too) dies away to digital silence within
// SongDecaySeconds. The rest of the file, the margin for slow machines, stays silent while the next scene's
// song plays.
inline constexpr double SongDecaySeconds = 1.9;
void CloseOnHit(Score& score, Band& band, double time, float level = 1.0f);

// Removes the notes that start inside [from, to): breaks cut into a groove.
void Silence(Track& track, double from, double to);

// The length a song is rendered at: what its scenes need plus the margin, in whole seconds.
double SongSeconds(double needMs);
