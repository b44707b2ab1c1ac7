// fall.mp3: the waterfall. Flowing arpeggios at two beats per unit of the scene's clock (about 126 BPM),
// out of a white veil and into the closing fade to black.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {
using namespace SceneTiming;
double FallAt(double t) { return t * FallMsPerUnit / 1000; }
const Progression Flow = {{43, false}, {47, true}, {40, true}, {48, false}};  // G Bm Em C
}  // namespace

Score FallSong() {
  Score s;
  s.seed = 44;
  s.seconds = SongSeconds(FallSongNeedMs);
  s.echoSeconds = 60.0 / (2 * 60000.0 / FallMsPerUnit) * 0.75;
  Band band(s);
  Tempo flow{0, 2 * 60000.0 / FallMsPerUnit};
  const int bars = static_cast<int>(FallAt(FallEnd) / flow.Beats(4));  // 30 bars
  band.Accent(0, true, 0.9f);                                          // out of the white veil
  band.Pads(flow, 0, bars + 2, Flow, 2, Instrument::Strings, 0.4f, 0.45f);
  band.Arp(flow, 0, bars, Flow, 2, 0.25, 0.35f, 0.55f);
  band.Drums(flow, 2, 6, Groove::Pulse, 0.6f, true);
  band.Drums(flow, 8, 16, Groove::Break, 0.85f, true);
  band.Drums(flow, 24, 2, Groove::Half, 0.7f);
  band.Bassline(flow, 4, 22, Flow, 2, "x..x..x.x.....x.");
  band.Accent(flow.Bar(8), true, 0.8f);
  Note lead{Instrument::Lead, 0, 0, 0, 0.4f, -0.1f, 0.5f};
  Phrase(band.lead, lead, flow, 32,
         {{0, 3, 74},
          {3, 1, 71},
          {4, 4, 79},
          {8, 3, 78},
          {11, 1, 76},
          {12, 4, 74},
          {16, 3, 76},
          {19, 1, 74},
          {20, 4, 71},
          {24, 8, 72}},
         2, 32);
  band.Pads(flow, 16, 10, Flow, 2, Instrument::Choir, 0.35f, 0.5f);
  band.Accent(flow.Bar(16), false, 0.8f);
  // The fade to black from t = 52: the band thins out to strings and bells.
  band.Accent(FallAt(52), false, 0.6f);
  for (int k = 0; k < 4; ++k)
    band.bell.notes.push_back(
        Note{Instrument::Bell, FallAt(52 + 2 * k), 0.2, double(79 - 3 * k), 0.4f, k % 2 ? 0.4f : -0.4f, 0.5f});
  CloseOnHit(s, band, FallAt(FallEnd), 0.6f);  // black
  return s;
}
