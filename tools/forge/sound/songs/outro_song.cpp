// outro.mp3: the last logo. Two bars per unit of the scene's clock (96 BPM); the intro's bell motif returns
// at the logo's flash, then everything settles and dies away through the fade and the black hold.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {
using namespace SceneTiming;
double OutroAt(double t) { return (t - OutroStart) * OutroMsPerUnit / 1000; }
const Progression Home = {{45, true}, {41, false}, {48, false}, {43, false}};  // Am F C G
}  // namespace

Score OutroSong() {
  Score s;
  s.seed = 77;
  s.seconds = SongSeconds(OutroSongNeedMs);
  Band band(s);
  Tempo home{0, 2 * 4 * 60000.0 / OutroMsPerUnit};
  band.Pads(home, 0, 8, Home, 2, Instrument::Pad, 0.45f, 0.35f);
  band.Arp(home, 2, 6, Home, 2, 0.5, 0.3f, 0.35f);
  band.Drums(home, 2, 2, Groove::Pulse, 0.55f, true);
  band.RiseInto(OutroAt(1), 3.0, 0.6f);
  band.Accent(OutroAt(1), true, 1.0f);  // the logo flashes and one copy shoots away
  const double motif[6] = {76, 72, 74, 79, 81, 84};
  for (int k = 0; k < 6; ++k)
    band.bell.notes.push_back(
        Note{Instrument::Bell, OutroAt(1) + k * home.Beats(1), 0.2, motif[k], 0.5f, k % 2 ? 0.3f : -0.3f, 0.6f});
  band.Drums(home, 4, 3, Groove::Half, 0.7f, true);
  band.Bassline(home, 4, 4, Home, 1, "x.......x.......", Instrument::SubBass, 0.8f);
  band.Pads(home, 4, 4, Home, 1, Instrument::Choir, 0.35f, 0.5f);
  band.Accent(OutroAt(2.5), false, 0.6f);  // the halo returns
  // From the fade (t = 4) the last chord holds through the black screen.
  Note last{Instrument::Strings, 0, 0, 0, 0.45f, 0, 0.4f};
  Chord(band.pad, last, OutroAt(4), OutroAt(OutroEnd) - OutroAt(4) + OutroHoldMs / 1000, {57, 60, 64, 69});
  band.pad.notes.push_back(Note{Instrument::Drone, OutroAt(4), s.seconds - OutroAt(4) - 2, 33, 0.5f, 0, 0.3f});
  band.bell.notes.push_back(Note{Instrument::Bell, OutroAt(4), 0.2, 81, 0.4f, 0, 0.5f});
  Ramp(s.masterVolume, OutroAt(4), 1.0f, OutroAt(OutroEnd) + OutroHoldMs / 1000, 0.35f);
  Ramp(s.masterVolume, s.seconds - 4, 0.35f, s.seconds, 0.0f);
  return s;
}
