/*
 * Implements the Band's arranging moves on top of a Score. The constructor adds eleven tracks to
 * the score and keeps references to them. Every move pushes Notes onto those tracks, timed by a
 * Tempo's Bar and Beats. Silence and CloseOnHit only remove notes that exist when they run, so a
 * song calls CloseOnHit after everything else is placed. CloseOnHit also rewrites the master
 * volume envelope from the hit onward.
 */
#include "tools/forge/sound/songs/song_kit.h"

#include <cmath>
#include <vector>

#include "scenes/scene_timing.h"

namespace {
// Runs in kick's initializer, which is the first member in declaration order, so capacity is set
// before any AddTrack call. The eleven references the Band keeps then stay valid while tracks are
// added.
Track& Reserve(Score& score) {
  score.tracks.reserve(16);  // the band keeps references into the track list
  return score.AddTrack(1.0f);
}
}  // namespace

// Members are initialised in declaration order, so the tracks are added to the score in the order
// the header lists them.
Band::Band(Score& score)
    : kick(Reserve(score)),
      snare(score.AddTrack(0.75f, 0.18f)),
      hats(score.AddTrack(0.4f, 0.05f, 0.0f, 0.2f)),
      perc(score.AddTrack(0.5f, 0.2f, 0.15f, 0.2f)),
      bass(score.AddTrack(0.65f, 0.0f, 0.0f, 0.55f)),
      pad(score.AddTrack(0.42f, 0.45f, 0.0f, 0.45f)),
      keys(score.AddTrack(0.38f, 0.25f, 0.35f, 0.35f)),
      lead(score.AddTrack(0.38f, 0.3f, 0.3f, 0.2f)),
      bell(score.AddTrack(0.35f, 0.5f, 0.25f)),
      choir(score.AddTrack(0.4f, 0.55f)),
      fx(score.AddTrack(0.6f, 0.4f)) {
  kick.gain = 0.95f;
}

void Band::Drums(const Tempo& tempo, double fromBar, int bars, Groove groove, float level, bool fill) {
  Note k{Instrument::Kick, 0, 0.1, 36, level, 0, 0.5f};
  Note s{Instrument::Snare, 0, 0.1, 60, level * 0.9f, 0.05f, 0.5f};
  Note c{Instrument::Clap, 0, 0.1, 60, level * 0.8f, -0.05f, 0.5f};
  Note h{Instrument::ClosedHat, 0, 0.05, 60, level * 0.7f, 0.25f, 0.5f};
  Note o{Instrument::OpenHat, 0, 0.1, 60, level * 0.6f, -0.2f, 0.5f};
  Note sh{Instrument::Shaker, 0, 0.05, 60, level * 0.5f, 0.4f, 0.5f};
  // With a fill, the groove covers every bar but the last, which the fill block below writes. With
  // bars = 1 and a fill, body is 0 and only the fill plays.
  int body = fill ? bars - 1 : bars;
  switch (groove) {
    case Groove::Pulse:
      Steps(kick, k, tempo, fromBar, body, "x...o...x...o...");
      Steps(perc, sh, tempo, fromBar, body, "..o...o...o...o.");
      break;
    case Groove::Half:
      Steps(kick, k, tempo, fromBar, body, "X.........x.....");
      Steps(snare, s, tempo, fromBar, body, "........X.......");
      Steps(hats, h, tempo, fromBar, body, "x.o.x.o.x.o.x.oo");
      break;
    case Groove::Four:
      Steps(kick, k, tempo, fromBar, body, "X...x...X...x...");
      Steps(snare, c, tempo, fromBar, body, "....X.......X...");
      Steps(hats, h, tempo, fromBar, body, "oxoxoxoxoxoxoxox");
      Steps(hats, o, tempo, fromBar, body, "..x...x...x...x.");
      break;
    case Groove::Break:
      Steps(kick, k, tempo, fromBar, body, "X.....x...x.....X.x.......x..o..");
      Steps(snare, s, tempo, fromBar, body, "....X.......X.o.....X..o....X...");
      Steps(hats, h, tempo, fromBar, body, "xoxoxoxoxoxoxoxo");
      Steps(perc, sh, tempo, fromBar, body, "..o...o...o..oo.");
      break;
    case Groove::Gallop:
      Steps(kick, k, tempo, fromBar, body, "X..xX..xX..xX.x.");
      Steps(snare, c, tempo, fromBar, body, "....X.......X...");
      Steps(hats, h, tempo, fromBar, body, "xxoxxxoxxxoxxxox");
      Steps(hats, o, tempo, fromBar, body, "..x...x...x...x.");
      break;
  }
  if (fill) {
    // The fill always lands in the final bar, for example bar 22 for fromBar 2 and bars 21.
    double bar = fromBar + bars - 1;
    Steps(kick, k, tempo, bar, 1, "X.......x.......");
    Steps(snare, s, tempo, bar, 1, "....x.o.xoxoXxXx");
    Note tom{Instrument::Tom, 0, 0.1, 50, level * 0.8f, 0.3f, 0.5f};
    // Four toms, on beats 2, 2.5, 3 and 3.5 of that bar. They fall in pitch 50, 46, 42, 38 and
    // sweep in pan 0.4, 0.15, -0.1, -0.35.
    for (int i = 0; i < 4; ++i) {
      tom.time = tempo.Bar(bar) + tempo.Beats(2 + i * 0.5);
      tom.pitch = 50 - i * 4;
      tom.pan = 0.4f - i * 0.25f;
      perc.notes.push_back(tom);
    }
  }
}

void Band::Pads(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
                Instrument instrument, float level, float bright) {
  // Choir pads go to the choir track and every other instrument goes to the pad track.
  Track& track = instrument == Instrument::Choir ? choir : pad;
  // Rounds up so a partial last chord still sounds. For example, bars 5 and barsPerChord 2 give 3
  // chords, and the third is cut to 1 bar by the fmin below.
  int count = static_cast<int>(std::ceil(bars / barsPerChord));
  for (int i = 0; i < count; ++i) {
    const ChordName& chord = chords[i % chords.size()];
    double start = tempo.Bar(fromBar + i * barsPerChord);
    // The 0.05 is taken off the length so each chord ends just before the next one starts.
    double length = tempo.Beats(4 * std::fmin(barsPerChord, bars - i * barsPerChord)) - 0.05;
    Note n{instrument, 0, 0, 0, level, 0, bright};
    std::vector<double> triad = chord.Triad();
    for (double p : triad) {
      n.time = start;
      n.length = length;
      n.pitch = p;
      track.notes.push_back(n);
    }
  }
}

void Band::Bassline(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
                    const std::string& rhythm, Instrument instrument, float level, float bright) {
  for (int bar = 0; bar < bars; ++bar) {
    // The chord index is bar / barsPerChord, truncated, then wrapped round the progression. With
    // barsPerChord 2, bars 0 and 1 use chord 0 and bars 2 and 3 use chord 1.
    const ChordName& chord = chords[static_cast<size_t>(bar / barsPerChord) % chords.size()];
    for (int step = 0; step < 16; ++step) {
      // Each step is a sixteenth (0.25 beat). A rhythm shorter than 16 characters repeats within
      // the bar.
      char c = rhythm[step % rhythm.size()];
      if (c == '.') continue;
      // The bass sits an octave below the chord root, for example root 45 gives pitch 33. 'X'
      // plays at full level, 'o' at 0.6 and any other non-dot character at 0.85. Every note goes
      // to the bass track, whatever the instrument.
      Note n{instrument,
             tempo.Bar(fromBar + bar) + tempo.Beats(step * 0.25),
             tempo.Beats(0.22),
             double(chord.root - 12),
             level * (c == 'X'   ? 1.0f
                      : c == 'o' ? 0.6f
                                 : 0.85f),
             0,
             bright};
      if (c == '5') n.pitch += 7;   // the fifth
      if (c == '8') n.pitch += 12;  // the octave
      bass.notes.push_back(n);
    }
  }
}

void Band::Arp(const Tempo& tempo, double fromBar, int bars, const Progression& chords, double barsPerChord,
               double stepBeats, float level, float bright, Instrument instrument) {
  int count = static_cast<int>(std::ceil(bars / barsPerChord));
  for (int i = 0; i < count; ++i) {
    // The arpeggio runs two octaves above the root and goes up through the triad and its top
    // octave, then back down.
    std::vector<double> t = chords[i % chords.size()].Triad(2);
    std::vector<double> pattern = {t[0], t[1], t[2], t[0] + 12, t[2], t[1]};
    double beats = 4 * std::fmin(barsPerChord, bars - i * barsPerChord);
    // The start is given in beats, which is bars times 4.
    Arpeggio(keys, Note{instrument, 0, 0, 0, level, 0, bright}, tempo, (fromBar + i * barsPerChord) * 4, beats,
             stepBeats, pattern, 0.6);
  }
  // Alternate the arpeggio's notes across the stereo field.
  bool right = false;
  // Runs over every note on keys, including those from earlier Arp calls. The first note goes
  // right (+0.35), then the notes alternate.
  for (Note& n : keys.notes) n.pan = (right = !right) ? 0.35f : -0.35f;
}

void Band::Accent(double time, bool big, float level) {
  fx.notes.push_back(Note{Instrument::Crash, time, 0.1, 60, level * 0.8f, 0, 0.8f});
  if (big) fx.notes.push_back(Note{Instrument::Impact, time, 0.1, 30, level, 0, 0.4f});
}

void Band::RiseInto(double time, double seconds, float level) {
  fx.notes.push_back(Note{Instrument::Riser, time - seconds, seconds, 48, level, 0, 0.5f});
  // The reversed crash is capped at 2 s, so both sounds end at `time`. For example, seconds 3
  // starts the riser at time-3 and the crash at time-2.
  fx.notes.push_back(Note{Instrument::ReverseCrash, time - std::fmin(seconds, 2.0), std::fmin(seconds, 2.0), 60,
                          level * 0.7f, 0, 0.8f});
}

void CloseOnHit(Score& score, Band& band, double time, float level) {
  // The 1e-6 keeps notes that start exactly on the hit. Everything later is removed, though notes
  // already ringing keep their full length.
  for (Track& track : score.tracks) Silence(track, time + 1e-6, score.seconds);
  band.Accent(time, true, level);
  // The hit rings at full level for a moment, then the tail falls away, steeply at first.
  const float gain = GainAt(score.masterVolume, time);
  std::erase_if(score.masterVolume, [&](const std::pair<double, float>& p) { return p.first > time; });
  score.masterVolume.emplace_back(time, gain);
  score.masterVolume.emplace_back(time + 0.3, gain);
  score.masterVolume.emplace_back(time + 0.9, gain * 0.3f);
  score.masterVolume.emplace_back(time + SongDecaySeconds, 0.0f);
}

void Silence(Track& track, double from, double to) {
  // Notes are matched by start time only.
  std::erase_if(track.notes, [&](const Note& n) { return n.time >= from && n.time < to; });
}

// Rounds up to whole seconds. For example, a need plus margin of 61200 ms gives 62.
double SongSeconds(double needMs) { return std::ceil((needMs + SceneTiming::SongMarginMs) / 1000.0); }
