// ingame.mp3: the crypt walk and the ship tunnel. A slow ritual at one beat per unit of the crypt's clock,
// opening up after each flash; then a fast run at eight beats per unit of the tunnel's clock.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {

using namespace SceneTiming;

double CryptAt(double T) { return T / CryptUnitsPerMs / 1000; }
constexpr double ShipBegin = CryptLengthMs / 1000;
double ShipAt(double T) { return ShipBegin + (T - ShipStart) * ShipMsPerUnit / 1000; }

const Progression Ritual = {{38, true}, {39, false}, {38, true}, {36, false}};  // Dm Eb Dm C
const Progression Hall = {{38, true}, {46, false}, {41, false}, {45, true}};    // Dm Bb F Am
const Progression Run = {{38, true}, {46, false}, {48, false}, {45, false}};    // Dm Bb C A

}  // namespace

Score IngameSong() {
  Score s;
  s.seed = 22;
  s.seconds = SongSeconds(IngameSongNeedMs);
  s.reverbRoom = 0.88;
  Band band(s);

  // CRYPT: 90 BPM, one beat per unit of T; the corridor in the dark up to the first flash at T = 30.4.
  Tempo crypt{0, 60000.0 / (1 / CryptUnitsPerMs)};
  band.pad.notes.push_back(Note{Instrument::Drone, 0, CryptAt(30.4), 26, 0.7f, 0, 0.3f});
  band.Pads(crypt, 0, 8, Ritual, 2, Instrument::Pad, 0.45f, 0.25f);
  Note tom{Instrument::Tom, 0, 0.1, 43, 0.55f, -0.3f, 0.5f};
  Phrase(band.perc, tom, crypt, 8, {{0, 1, 43}, {1.5, 1, 43}, {3, 1, 40}}, 6, 4);
  for (int k = 0; k < 4; ++k)
    band.bell.notes.push_back(
        Note{Instrument::Bell, crypt.Bar(1 + 2 * k), 0.2, double(74 - k * 2), 0.3f, k % 2 ? 0.5f : -0.5f, 0.3f});
  band.RiseInto(CryptAt(30.4), 4.0, 0.6f);
  band.Accent(CryptAt(30.4), true, 1.0f);

  // After the flash: a half-time march; the end room (about T = 49.4) brings the choir.
  Tempo march{CryptAt(30.4), crypt.bpm};
  band.Drums(march, 0, 6, Groove::Half, 0.8f, true);
  band.Bassline(march, 0, 6, Ritual, 1, "x.....x.x.....o.", Instrument::SubBass, 0.85f);
  band.Pads(march, 0, 6, Ritual, 1, Instrument::Strings, 0.4f, 0.35f);
  Tempo hall{CryptAt(54), crypt.bpm};  // the march's end, bar-aligned
  band.Accent(hall.start, false, 0.7f);
  const int hallBars = static_cast<int>((CryptAt(109.5) - hall.start) / hall.Beats(4));
  band.Pads(hall, 0, hallBars, Hall, 1, Instrument::Choir, 0.45f, 0.45f);
  band.Drums(hall, 0, hallBars, Groove::Break, 0.8f, true);
  band.Bassline(hall, 0, hallBars, Hall, 1, "x..x..x...x..x.5");
  band.Arp(hall, 4, hallBars - 4, Hall, 1, 0.5, 0.3f, 0.35f, Instrument::Bell);
  Note lead{Instrument::Lead, 0, 0, 0, 0.45f, 0.1f, 0.4f};
  Phrase(band.lead, lead, hall, 16,
         {{0, 2, 74}, {2, 1, 72}, {3, 1, 70}, {4, 4, 69}, {8, 2, 70}, {10, 2, 69}, {12, 4, 65}}, 2, 16);
  band.RiseInto(CryptAt(109.5), 3.0, 0.6f);
  band.Accent(CryptAt(109.5), true, 1.0f);

  // After the second flash the lamp circles the plate; from T = 130 the camera rises into white (143).
  Tempo lamp{CryptAt(109.5), crypt.bpm};
  const int lampBars = static_cast<int>((ShipBegin - lamp.start) / lamp.Beats(4)) + 1;
  band.Pads(lamp, 0, lampBars, Hall, 1, Instrument::Pad, 0.45f, 0.5f);
  band.Pads(lamp, 0, lampBars, Hall, 1, Instrument::Choir, 0.35f, 0.55f);
  band.Drums(lamp, 0, 4, Groove::Pulse, 0.6f);
  band.RiseInto(ShipBegin, CryptAt(143) - CryptAt(130), 0.8f);

  // SHIP: eight beats per unit of its clock (about 145 BPM). White fade-in at T = -2.
  Tempo ship{ShipAt(-1), 8 * 60000.0 / ShipMsPerUnit};  // bar 0 starts at T = -1, when the tunnel appears
  band.Accent(ShipBegin, true, 1.0f);
  band.Arp(ship, -0.5, 1, Run, 1, 0.25, 0.35f, 0.3f);
  band.Arp(ship, 0, 4, Run, 1, 0.25, 0.35f, 0.45f);
  band.Drums(ship, 0, 4, Groove::Pulse, 0.7f, true);
  band.Accent(ShipAt(1), false, 0.8f);  // the tunnel starts moving
  const int runBars = static_cast<int>((ShipAt(ShipEnd) - ShipAt(1)) / ship.Beats(4));
  Tempo fast{ShipAt(1), ship.bpm};
  band.Drums(fast, 0, 8, Groove::Four, 0.9f, true);
  band.Drums(fast, 8, runBars - 8, Groove::Gallop, 0.9f, true);
  band.Bassline(fast, 0, runBars, Run, 1, "x.x8x.x8x.x8x.58", Instrument::Acid, 0.7f, 0.5f);
  band.Arp(fast, 0, runBars, Run, 1, 0.25, 0.3f, 0.6f);
  band.Pads(fast, 0, runBars, Run, 2, Instrument::Strings, 0.35f, 0.5f);
  Phrase(band.lead, lead, fast, 32,
         {{0, 3, 74}, {3, 1, 76}, {4, 3, 77}, {7, 1, 76}, {8, 4, 74}, {12, 2, 72}, {14, 2, 69}}, 2, 16);
  band.Accent(ShipAt(3), false, 0.7f);   // the lights pulse
  band.Accent(ShipAt(5), true, 0.8f);    // the ship appears
  band.Accent(ShipAt(8.7), true, 0.9f);  // it shoots off behind the flash ring
  band.Accent(ShipAt(12), false, 0.8f);  // second pass
  band.RiseInto(ShipAt(15), 3.0, 0.7f);
  band.Accent(ShipAt(15), true, 1.0f);  // speed cones
  band.RiseInto(ShipAt(ShipEnd), ShipAt(ShipEnd) - ShipAt(15.5), 0.8f);
  CloseOnHit(s, band, ShipAt(ShipEnd));  // white
  return s;
}
