// trpintsp.mp3: the flight through the cube grid and over the sea. A bar per unit of the grid's clock at
// 160 BPM, with the beat dropping out wherever the lens flare goes dark; then a calmer bar per 2.5 s over
// the water, growing phase by phase up to the jet and the final flash.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {

using namespace SceneTiming;

double CubeAt(double t) { return t * CubeshowMsPerUnit / 1000; }
double CubeProgressAt(double u) { return CubeAt(CubeshowFlightStart + u * CubeshowUnitsPerProgress); }
constexpr double WaterBegin = CubeshowLengthMs / 1000;
// WATER phase k starts where phase k-1 handed over.
double WaterAt(int phase, double t) {
  double start = WaterBegin;
  for (int k = 0; k < phase; ++k) start += (WaterPhaseEnd[k] - WaterStart) * WaterMsPerUnit / 1000;
  return start + (t - WaterStart) * WaterMsPerUnit / 1000;
}

// The stretches of camera progress in which the flare fades out.
const double DarkWindows[][2] = {{0, 0.9},   {2.2, 3.5},   {4.75, 6.05}, {7.6, 8.3},  {10, 10.8},
                                 {12.7, 13}, {15.3, 15.6}, {20.3, 20.5}, {22.2, 23.5}};

const Progression Space = {{40, true}, {36, false}, {43, false}, {38, false}};  // Em C G D
const Progression Sea = {{41, false}, {45, true}, {38, true}, {43, false}};     // F Am Dm G

}  // namespace

Score TrpintspSong() {
  Score s;
  s.seed = 33;
  s.seconds = SongSeconds(TrpintspSongNeedMs);
  s.echoSeconds = 0.375 * 0.75;
  Band band(s);

  // CUBESHOW: one bar per unit of t (160 BPM). A white flash opens it.
  Tempo cube{0, 4 * 60000.0 / CubeshowMsPerUnit};
  band.Accent(0, true, 1.0f);
  const int cubeBars = static_cast<int>(CubeAt(CubeshowFlightStart + CubeshowEndProgress * CubeshowUnitsPerProgress));
  const int burstBar = static_cast<int>(CubeProgressAt(26.7) / cube.Beats(4));
  band.Pads(cube, 0, cubeBars, Space, 2, Instrument::Pad, 0.45f, 0.5f);
  band.Arp(cube, 1, burstBar - 1, Space, 2, 0.25, 0.3f, 0.55f);
  band.Drums(cube, 1, burstBar - 1, Groove::Four, 0.9f);
  band.Bassline(cube, 1, burstBar - 1, Space, 2, "..x...x...x...x.", Instrument::Acid, 0.7f, 0.45f);
  Note lead{Instrument::Lead, 0, 0, 0, 0.4f, 0.15f, 0.6f};
  Phrase(band.lead, lead, cube, 16 * 4,
         {{0, 6, 71}, {6, 2, 74}, {8, 6, 72}, {14, 2, 71}, {16, 6, 67}, {22, 2, 69}, {24, 8, 66}}, 1, 0);
  // The beat breaks wherever the flare is dark.
  for (const auto& w : DarkWindows) {
    for (Track* t : {&band.kick, &band.snare, &band.hats, &band.bass})
      Silence(*t, CubeProgressAt(w[0]), CubeProgressAt(w[1]));
    band.RiseInto(CubeProgressAt(w[1]), CubeProgressAt(w[1]) - CubeProgressAt(w[0]), 0.4f);
  }
  band.Accent(CubeAt(2.6), false, 0.8f);  // white pulses
  band.Accent(CubeAt(12.75), true, 0.9f);
  Note core{Instrument::Choir, CubeAt(12.75), CubeAt(17) - CubeAt(12.75), 0, 0.4f, 0, 0.6f};
  Chord(band.choir, core, core.time, core.length, {64, 67, 71, 76});  // the glowing core
  band.Accent(CubeAt(22.3), false, 0.7f);                             // the view widens
  // The burst: the pulse drops, the grid contracts, everything washes out to white and then to black.
  band.Accent(CubeProgressAt(26.7), true, 1.0f);
  band.pad.notes.push_back(
      Note{Instrument::Drone, CubeProgressAt(26.7), WaterBegin - CubeProgressAt(26.7), 28, 0.6f, 0, 0.5f});
  band.RiseInto(CubeProgressAt(29.5), CubeProgressAt(29.5) - CubeProgressAt(27.5), 0.6f);
  band.Accent(CubeProgressAt(29.5), true, 0.9f);
  Ramp(band.pad.volume, CubeProgressAt(32.5), 1.0f, WaterBegin, 0.3f);
  Ramp(band.pad.volume, WaterBegin + 0.5, 0.3f, WaterBegin + 3, 1.0f);

  // WATER: one bar per unit of the phase clock (96 BPM). Phase 0 under the moon: ambient.
  Tempo sea0{WaterAt(0, 0), 4 * 60000.0 / WaterMsPerUnit};
  const int bars0 = static_cast<int>(WaterPhaseEnd[0]) + 1;
  band.Pads(sea0, 0, bars0, Sea, 2, Instrument::Pad, 0.4f, 0.35f);
  band.Arp(sea0, 0, bars0, Sea, 2, 0.5, 0.3f, 0.3f, Instrument::Bell);
  band.Drums(sea0, 4, bars0 - 4, Groove::Pulse, 0.5f);
  band.RiseInto(WaterAt(1, WaterStart), WaterAt(1, WaterStart) - WaterAt(0, 9.2), 0.6f);
  band.Accent(WaterAt(1, WaterStart), true, 0.9f);
  // Phase 1, the white sun: the beat comes in.
  Tempo sea1{WaterAt(1, 0), sea0.bpm};
  const int bars1 = static_cast<int>(WaterPhaseEnd[1]) + 1;
  band.Pads(sea1, 0, bars1, Sea, 1, Instrument::Strings, 0.4f, 0.5f);
  band.Drums(sea1, 0, bars1, Groove::Half, 0.8f, true);
  band.Bassline(sea1, 0, bars1, Sea, 1, "x.....x...x.....", Instrument::Bass, 0.8f, 0.35f);
  band.Arp(sea1, 0, bars1, Sea, 1, 0.25, 0.3f, 0.45f);
  band.RiseInto(WaterAt(2, WaterStart), WaterAt(2, WaterStart) - WaterAt(1, 5.7), 0.6f);
  band.Accent(WaterAt(2, WaterStart), true, 0.9f);
  // Phase 2, the jet: the fullest bars, then the last white flash.
  Tempo sea2{WaterAt(2, 0), sea0.bpm};
  const int bars2 = static_cast<int>(WaterPhaseEnd[2]) + 1;
  band.Pads(sea2, 0, bars2, Sea, 1, Instrument::Choir, 0.4f, 0.5f);
  band.Drums(sea2, 0, bars2, Groove::Break, 0.9f, true);
  band.Bassline(sea2, 0, bars2, Sea, 1, "x..x..x.x..x..x.", Instrument::Bass, 0.85f, 0.5f);
  band.Arp(sea2, 0, bars2, Sea, 1, 0.25, 0.3f, 0.6f);
  Phrase(band.lead, lead, sea2, 0, {{0, 2, 77}, {2, 2, 76}, {4, 4, 72}, {8, 2, 74}, {10, 2, 76}, {12, 4, 79}}, 1, 0);
  band.Accent(WaterAt(2, 1.6), false, 0.8f);  // the jet passes
  band.RiseInto(WaterAt(2, WaterPhaseEnd[2]), WaterAt(2, WaterPhaseEnd[2]) - WaterAt(2, 4), 0.7f);
  CloseOnHit(s, band, WaterAt(2, WaterPhaseEnd[2]));  // the last flash
  return s;
}
