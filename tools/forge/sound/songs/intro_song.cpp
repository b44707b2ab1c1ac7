// intro.mp3: the opening. A slow, dark build under the title words; a lighter pulse for the rippling logo
// sheet; then the face, whose clock runs at three speeds that this song's three tempos follow; LOGO's
// explosions play over the last stretch while the program fades the song out.
#include "scenes/scene_timing.h"
#include "tools/forge/sound/songs.h"
#include "tools/forge/sound/songs/song_kit.h"

namespace {

using namespace SceneTiming;

// Song time (s) of an INTRO time-line value.
double IntroAt(double t) { return t * IntroMsPerUnit / 1000; }
// WAVER starts where INTRO ended.
constexpr double WaverBegin = IntroLengthMs / 1000;
double WaverAt(double t) { return WaverBegin + (t - WaverStart) * WaverMsPerUnit / 1000; }
// FACESCAPE: T = -10.2 lies 1250 ms after the scene's start.
constexpr double FaceBegin = WaverBegin + WaverLengthMs / 1000;
constexpr double FaceOrigin = FaceBegin + FacescapeOffsetShiftMs / 1000;
double FaceAt(double T) {
  double d;
  if (T < FacescapeBreak1)
    d = (T - FacescapeStart) * FacescapeMsPerUnit1;
  else if (T < FacescapeBreak2)
    d = FacescapeBreak1Ms + (T - FacescapeBreak1) * FacescapeMsPerUnit2;
  else
    d = FacescapeBreak2Ms + (T - FacescapeBreak2) * FacescapeMsPerUnit3;
  return FaceOrigin + d / 1000;
}
constexpr double LogoBegin = FaceBegin + FacescapeLengthMs / 1000;

const Progression Dark = {{45, true}, {41, false}, {48, false}, {43, false}};   // Am F C G
const Progression Lift = {{45, true}, {41, false}, {38, true}, {40, false}};    // Am F Dm E
const Progression Drive = {{45, true}, {48, false}, {43, false}, {41, false}};  // Am C G F

}  // namespace

Score IntroSong() {
  Score s;
  s.seed = 11;
  s.seconds = SongSeconds(IntroSongNeedMs);
  s.echoSeconds = 0.625 * 0.75;
  Band band(s);

  // INTRO: 96 BPM, two bars per title word (a word every 0.1 of the time line, 5 s).
  Tempo intro{0, 96};
  band.pad.notes.push_back(Note{Instrument::Drone, 0, IntroAt(IntroEnd) - 1, 33, 0.7f, 0, 0.3f});
  band.pad.notes.push_back(Note{Instrument::Drone, 0.5, IntroAt(IntroEnd) - 1.5, 40, 0.45f, 0, 0.25f});
  band.Pads(intro, 2, 16, Dark, 2, Instrument::Pad, 0.45f, 0.3f);
  band.Pads(intro, 10, 8, Lift, 2, Instrument::Choir, 0.35f, 0.5f);
  const double words[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.7};
  const double motif[6] = {76, 72, 74, 79, 81, 84};
  for (int w = 0; w < 6; ++w) {
    band.bell.notes.push_back(
        Note{Instrument::Bell, IntroAt(words[w]), 0.2, motif[w], 0.55f, w % 2 ? 0.3f : -0.3f, 0.5f});
    band.bell.notes.push_back(Note{Instrument::Bell, IntroAt(words[w]) + 0.625, 0.2, motif[w] - 5, 0.3f, 0, 0.4f});
    band.fx.notes.push_back(Note{Instrument::Impact, IntroAt(words[w]), 0.1, 30, 0.35f, 0, 0.2f});
  }
  band.Drums(intro, 8, 8, Groove::Pulse, 0.6f);
  band.Drums(intro, 12, 6, Groove::Half, 0.7f, true);
  band.Bassline(intro, 10, 8, Lift, 2, "x.......x.....o.", Instrument::SubBass, 0.8f);
  // The beams open at 0.8 (their own sample plays); the flash rises from 0.92 and cuts to WAVER.
  band.RiseInto(IntroAt(IntroFlashStart) + 0.6, 5.5, 0.7f);
  band.Accent(WaverBegin, true, 1.0f);

  // WAVER: one beat per unit of its clock (490 ms, about 122 BPM); the ripples start at t = 34.
  Tempo waver{WaverBegin, 60000.0 / WaverMsPerUnit};
  const int waverBars = static_cast<int>((WaverEnd - WaverStart) / 4);  // 23 full bars
  band.Pads(waver, 0, waverBars, Drive, 2, Instrument::Pad, 0.4f, 0.45f);
  band.Arp(waver, 0, 8, Drive, 2, 0.5, 0.3f, 0.3f);
  band.Drums(waver, 4, 4, Groove::Pulse, 0.6f, true);
  band.Arp(waver, 8, waverBars - 8, Drive, 2, 0.25, 0.35f, 0.55f);
  band.Drums(waver, 8, waverBars - 8, Groove::Four, 0.85f);
  band.Bassline(waver, 8, waverBars - 8, Drive, 2, "x.xox.xox.xox.x8");
  band.Accent(WaverAt(34), true, 0.9f);
  for (double ripple : {46.0, 67.0, 79.0}) band.Accent(WaverAt(ripple), false, 0.7f);
  Note lead{Instrument::Lead, 0, 0, 0, 0.45f, 0.1f, 0.55f};
  Phrase(band.lead, lead, waver, 48, {{0, 3, 76}, {3, 1, 74}, {4, 4, 72}, {8, 2, 71}, {10, 2, 72}, {12, 4, 69}}, 2, 16);
  band.RiseInto(FaceBegin, 3.0, 0.7f);
  band.Accent(FaceBegin, true, 1.0f);

  // FACESCAPE, first stretch (T < 5.5): one beat per 870 ms. The relief grows, the flash at T = -3 shows the
  // solid face; a half-time groove starts there.
  Tempo face1{FaceOrigin, 60000.0 / FacescapeMsPerUnit1};
  band.Pads(face1, 0, 4, Lift, 1, Instrument::Choir, 0.45f, 0.45f);
  band.pad.notes.push_back(Note{Instrument::Drone, FaceBegin, FaceAt(FacescapeBreak1) - FaceBegin, 33, 0.5f, 0, 0.35f});
  band.RiseInto(FaceAt(-3), 2.5, 0.5f);
  band.Accent(FaceAt(-3), true, 0.8f);
  Tempo half{FaceAt(-3), 60000.0 / FacescapeMsPerUnit1};
  band.Drums(half, 0, 2, Groove::Half, 0.8f, true);
  band.Bassline(half, 0, 2, Dark, 1, "x.....x.x.......", Instrument::SubBass, 0.8f);
  band.Accent(FaceAt(FacescapeBreak1 + 0.5), true, 0.9f);  // the flash hiding the first camera cut

  // Second stretch (5.5 <= T < 37): 745 ms per beat, the main theme over a broken beat.
  Tempo face2{FaceAt(FacescapeBreak1), 60000.0 / FacescapeMsPerUnit2};
  const int bars2 = static_cast<int>((FacescapeBreak2 - FacescapeBreak1) / 4);  // 7 full bars, then the rest
  band.Drums(face2, 0, bars2, Groove::Break, 0.85f, true);
  band.Bassline(face2, 0, bars2 + 1, Dark, 1, "x..x..x.x..x.5.8");
  band.Pads(face2, 0, bars2 + 1, Dark, 1, Instrument::Strings, 0.4f, 0.5f);
  Phrase(band.lead, lead, face2, 8,
         {{0, 1.5, 69},
          {1.5, 0.5, 72},
          {2, 2, 76},
          {4, 1.5, 77},
          {5.5, 0.5, 76},
          {6, 2, 72},
          {8, 1.5, 74},
          {9.5, 0.5, 72},
          {10, 2, 71},
          {12, 4, 67}},
         1, 0);
  band.bell.notes.push_back(Note{Instrument::Bell, FaceAt(16), 0.2, 88, 0.4f, -0.4f, 0.6f});  // DESIGN
  band.bell.notes.push_back(Note{Instrument::Bell, FaceAt(28), 0.2, 86, 0.3f, 0.4f, 0.6f});
  band.RiseInto(FaceAt(FacescapeBreak2), 3.0, 0.7f);
  band.Accent(FaceAt(FacescapeBreak2), true, 1.0f);  // flash around T = 37

  // Third stretch (T >= 37): 680 ms per beat, the fastest and fullest part; flashes at 47.85, 59.35, 86.35.
  Tempo face3{FaceAt(FacescapeBreak2), 60000.0 / FacescapeMsPerUnit3};
  band.Drums(face3, 0, 12, Groove::Four, 0.9f, true);
  band.Drums(face3, 12, 6, Groove::Gallop, 0.9f, true);
  band.Bassline(face3, 0, 18, Drive, 1, "x.xox.xox.xox.x8");
  band.Arp(face3, 0, 18, Drive, 1, 0.25, 0.35f, 0.6f);
  band.Pads(face3, 0, 18, Drive, 1, Instrument::Pad, 0.4f, 0.55f);
  Phrase(band.lead, lead, face3, 16,
         {{0, 2, 81}, {2, 2, 79}, {4, 3, 76}, {7, 1, 74}, {8, 2, 72}, {10, 2, 74}, {12, 4, 76}}, 2, 16);
  for (double flash : {47.35, 58.35}) band.RiseInto(FaceAt(flash + (flash > 50 ? 1.0 : 0.5)), 1.5, 0.5f);
  band.Accent(FaceAt(47.85), true, 0.9f);
  band.Accent(FaceAt(59.35), true, 0.9f);
  for (double bounce : {81.8, 84.4, 84.75})
    band.perc.notes.push_back(Note{Instrument::Tom, FaceAt(bounce), 0.1, 45, 0.8f, 0, 0.5f});
  band.Accent(FaceAt(86.35), true, 1.0f);
  // Title cards from T = 92.5: the beat drops away, choir and bells carry the end logo to T = 110.
  Tempo cards{FaceAt(86.35), 60000.0 / FacescapeMsPerUnit3};
  band.Drums(cards, 0, 1, Groove::Half, 0.8f, true);
  band.Accent(FaceAt(92.5), true, 0.9f);
  band.Pads(cards, 2, 6, Dark, 1, Instrument::Choir, 0.45f, 0.5f);
  band.Pads(cards, 2, 6, Dark, 1, Instrument::Pad, 0.35f, 0.35f);
  band.Accent(FaceAt(95), false, 0.6f);
  band.bell.notes.push_back(Note{Instrument::Bell, FaceAt(100), 0.2, 81, 0.5f, 0, 0.7f});
  band.bell.notes.push_back(Note{Instrument::Bell, FaceAt(100) + 0.68, 0.2, 76, 0.35f, 0, 0.6f});

  // LOGO: eleven explosions (their own samples) over a pounding low pulse; the program fades the song out.
  Tempo logo{LogoBegin, 126};
  int logoBars = static_cast<int>((s.seconds - LogoBegin) / logo.Beats(4));
  band.Accent(LogoBegin, true, 0.9f);
  band.Drums(logo, 0, logoBars, Groove::Half, 0.8f);
  band.pad.notes.push_back(Note{Instrument::Drone, LogoBegin, s.seconds - LogoBegin - 1, 33, 0.6f, 0, 0.4f});
  band.Pads(logo, 0, logoBars, Dark, 1, Instrument::Strings, 0.4f, 0.5f);
  Ramp(s.masterVolume, s.seconds - 6, 1.0f, s.seconds, 0.0f);
  return s;
}
