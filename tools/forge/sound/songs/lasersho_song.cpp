// lasersho.mp3: the laser show. Electro at one beat per unit of the scene's clock (120 BPM); a word is swept
// every three bars and each gets its own choir stab where its fan crosses the centre; the echoes of the
// seven words near the end get one stab each.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {
using namespace SceneTiming;
double LaserAt(double T) { return T * LasershowMsPerUnit / 1000; }
const Progression Neon = {{45, true}, {43, false}, {41, false}, {40, false}};  // Am G F E
}  // namespace

Score LasershoSong() {
  Score s;
  s.seed = 55;
  s.seconds = SongSeconds(LasershoSongNeedMs);
  s.echoSeconds = 0.375;
  Band band(s);
  Tempo laser{0, 60000.0 / LasershowMsPerUnit};
  band.Pads(laser, 0, 24, Neon, 1, Instrument::Pad, 0.4f, 0.55f);
  band.Bassline(laser, 0, 2, Neon, 1, "x...............", Instrument::SubBass, 0.8f);
  band.Accent(LaserAt(5), true, 0.9f);  // the early flash
  band.Drums(laser, 2, 21, Groove::Four, 0.9f, true);
  band.Bassline(laser, 2, 21, Neon, 1, "x.x8.x8.x.x8.x85", Instrument::Acid, 0.7f, 0.55f);
  band.Arp(laser, 6, 17, Neon, 1, 0.25, 0.28f, 0.7f);
  // The sentence: word k's sweep starts at 6 s * k and crosses the centre 6 s later.
  const double syllables[7] = {69, 72, 76, 74, 72, 71, 69};
  for (int k = 0; k < 7; ++k) {
    double centre = (6.0 * k + 6.0);
    Note stab{Instrument::Choir, centre, 0.9, 0, 0.5f, 0, 0.6f};
    Chord(band.choir, stab, centre, 0.9, {syllables[k], syllables[k] + 4, syllables[k] + 7});
    band.Accent(6.0 * k, k == 0, 0.5f);
    band.lead.notes.push_back(Note{Instrument::Lead, centre - 0.5, 0.4, syllables[k] + 12, 0.35f, 0.2f, 0.8f});
  }
  // The big flash peaks at T = 93.5; the echoes follow, then the fade to black from T = 102.
  band.RiseInto(LaserAt(93.5), LaserAt(93.5) - LaserAt(91.5), 0.7f);
  band.Accent(LaserAt(93.5), true, 1.0f);
  const double echoes[7] = {96.5, 97, 97.7, 98.5, 101.5, 102.2, 103.5};
  for (int k = 0; k < 7; ++k) {
    Note stab{Instrument::Choir, LaserAt(echoes[k]), 0.6, 0, 0.45f, k % 2 ? 0.3f : -0.3f, 0.6f};
    Chord(band.choir, stab, stab.time, k == 6 ? 3.0 : 0.6, {syllables[k], syllables[k] + 4, syllables[k] + 7});
    band.bell.notes.push_back(Note{Instrument::Bell, LaserAt(echoes[k]), 0.2, syllables[k] + 12, 0.4f, 0, 0.6f});
  }
  band.pad.notes.push_back(Note{Instrument::Drone, LaserAt(96), LaserAt(LasershowEnd) - LaserAt(96), 33, 0.5f, 0, 0.4f});
  CloseOnHit(s, band, LaserAt(LasershowEnd), 0.8f);  // black
  return s;
}
