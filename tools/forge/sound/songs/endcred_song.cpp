// endcred.mp3: the end credits over dusk and night. A slow ballad (80 BPM) that darkens with the sky,
// breaks into a storm at the lightning and thunder, then settles into a long, starry night theme and ends
// with the fade to black.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {
using namespace SceneTiming;
double SkyAt(double t) { return (t - SkyStart) * SkyMsPerUnit / 1000; }
const Progression Dusk = {{48, false}, {45, true}, {41, false}, {43, false}};  // C Am F G
const Progression Storm = {{45, true}, {46, false}, {45, true}, {44, false}};  // Am Bb Am Ab
const Progression Night = {{41, false}, {43, false}, {40, true}, {45, true}};  // F G Em Am
}  // namespace

Score EndcredSong() {
  Score s;
  s.seed = 66;
  s.seconds = SongSeconds(EndcredSongNeedMs);
  s.echoSeconds = 0.5625;
  s.reverbRoom = 0.88;
  Band band(s);
  Tempo ballad{0, 80};                // 3 s per bar
  band.Accent(SkyAt(0), true, 0.8f);  // the opening flash peaks at t = 0
  const int duskBars = static_cast<int>(SkyAt(1.3) / ballad.Beats(4));
  band.Pads(ballad, 0, duskBars, Dusk, 2, Instrument::Strings, 0.4f, 0.45f);
  band.Arp(ballad, 2, duskBars - 2, Dusk, 2, 0.5, 0.32f, 0.4f);
  band.Drums(ballad, 6, duskBars - 6, Groove::Half, 0.65f);
  band.Bassline(ballad, 4, duskBars - 4, Dusk, 2, "x.......x...x...", Instrument::SubBass, 0.8f);
  // Shooting stars: a falling bell run each.
  for (double star : {0.065, 0.523})
    for (int k = 0; k < 5; ++k)
      band.bell.notes.push_back(
          Note{Instrument::Bell, SkyAt(star) + k * 0.12, 0.1, double(96 - 3 * k), 0.3f, -0.6f + 0.3f * k, 0.7f});
  Note lead{Instrument::Lead, 0, 0, 0, 0.4f, 0.1f, 0.4f};
  Phrase(
      band.lead, lead, ballad, 8 * 4,
      {{0, 3, 76}, {3, 1, 74}, {4, 4, 72}, {8, 3, 72}, {11, 1, 71}, {12, 4, 69}, {16, 6, 67}, {22, 2, 69}, {24, 8, 71}},
      1, 0);
  band.Accent(SkyAt(0.8), false, 0.5f);  // the glow pulse
  // The storm: lightning from t = 1.3, thunder at 1.32 and 1.48, the night from 1.5.
  Tempo storm{SkyAt(1.3), ballad.bpm};
  band.Accent(SkyAt(1.3), true, 0.9f);
  band.Pads(storm, 0, 3, Storm, 1, Instrument::Choir, 0.45f, 0.4f);
  Note tom{Instrument::Tom, 0, 0.1, 40, 0.7f, 0, 0.5f};
  Phrase(band.perc, tom, storm, 0, {{0, 1, 40}, {1.5, 1, 38}, {2, 1, 36}, {3.5, 0.5, 43}}, 3, 4);
  band.pad.notes.push_back(Note{Instrument::Drone, SkyAt(1.3), SkyAt(1.5) - SkyAt(1.3) + 2, 33, 0.6f, 0, 0.5f});
  band.RiseInto(SkyAt(1.5), SkyAt(1.5) - SkyAt(1.482), 0.6f);
  // Night: a gentle groove and the night theme until the fade to black at t = 4.25.
  Tempo night{SkyAt(1.5), ballad.bpm};
  band.Accent(night.start, false, 0.7f);
  const int nightBars = static_cast<int>((SkyAt(4.25) - night.start) / night.Beats(4));
  band.Pads(night, 0, nightBars + 4, Night, 2, Instrument::Pad, 0.45f, 0.4f);
  band.Pads(night, 8, nightBars - 8, Night, 2, Instrument::Choir, 0.3f, 0.45f);
  band.Arp(night, 0, nightBars, Night, 2, 0.5, 0.3f, 0.45f, Instrument::Bell);
  band.Drums(night, 4, nightBars - 4, Groove::Half, 0.65f, true);
  band.Bassline(night, 4, nightBars - 4, Night, 2, "x.......x.....o.", Instrument::Bass, 0.75f, 0.3f);
  Phrase(band.lead, lead, night, 32,
         {{0, 2, 72},
          {2, 2, 74},
          {4, 4, 76},
          {8, 2, 79},
          {10, 2, 76},
          {12, 4, 74},
          {16, 4, 72},
          {20, 2, 71},
          {22, 2, 69},
          {24, 8, 67}},
         3, 48);
  band.Accent(SkyAt(4.25), false, 0.5f);
  Ramp(s.masterVolume, SkyAt(4.25), 1.0f, SkyAt(SkyEnd) + 2, 0.25f);
  Ramp(s.masterVolume, s.seconds - 6, 0.25f, s.seconds, 0.0f);
  return s;
}
