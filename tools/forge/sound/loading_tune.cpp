/*
 * Builds the loading tune as an XM module and serializes it with WriteXm. The samples are either
 * single-cycle-exact looped tones rendered here or one-shots rendered through RenderNote and
 * folded to mono. All are normalized into 16-bit PCM. Four 64-row patterns add layers as their
 * variant number grows, and the order list plays them 0 to 3 and restarts at 0.
 */
#include "tools/forge/sound/loading_tune.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/sound/dsp.h"
#include "tools/forge/sound/instruments.h"
#include "tools/forge/sound/random.h"

namespace {

constexpr double LoopSeconds = 0.5;  // looped samples hold a whole number of cycles of every partial

// Scales so the loudest sample lands at peak of full scale: with a maximum of 2.0 and peak 0.7,
// 2.0 becomes 22937. The 1e-9 floor keeps silent input from dividing by zero.
std::vector<int16_t> ToPcm(const std::vector<double>& x, double peak = 0.8) {
  double m = 1e-9;
  for (double v : x) m = std::max(m, std::fabs(v));
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) out[i] = static_cast<int16_t>(std::lround(x[i] / m * peak * 32767));
  return out;
}

// A sustained tone that repeats exactly every LoopSeconds: detuned saws at whole cycles per loop, filtered,
// rendered twice and the second pass kept (by then the filter has settled into the cycle).
XmSample LoopedTone(int cyclesPerLoop, int spread, double cutoffHz, double squareMix) {
  // Every frequency is a whole number of cycles divided by 0.5 s: the pad's 131 cycles give saws
  // at 260, 262 and 264 Hz, and the bass's 33 cycles give 66 Hz.
  const size_t loop = SecondsToFrames(LoopSeconds);
  SvFilter filter;
  filter.Set(cutoffHz, 0.9);
  std::vector<Oscillator> saws(3), squares(1);
  std::vector<double> out(loop);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < loop; ++i) {
      double x = 0;
      for (int k = 0; k < 3; ++k) x += saws[k].Saw((cyclesPerLoop + (k - 1) * spread) / LoopSeconds) / 3;
      x += squareMix * squares[0].Square(cyclesPerLoop / LoopSeconds);
      // Both passes write into the same buffer, so only the second pass survives.
      out[i] = filter.Lowpass(x);
    }
  }
  XmSample s;
  s.data = ToPcm(out, 0.7);
  s.loopStart = 0;
  s.loopLength = static_cast<uint32_t>(loop);
  TuneSample(s, SampleRate, cyclesPerLoop / LoopSeconds);
  return s;
}

XmSample OneShot(Instrument instrument, double pitch, float bright, double seconds, uint64_t seed) {
  // A fixed 0.2 s note at full velocity, centred; the stereo result is averaged to mono below.
  Note n{instrument, 0, 0.2, pitch, 1.0f, 0, bright};
  StereoBuffer b = RenderNote(n, seed);
  size_t frames = std::min(b.Frames(), SecondsToFrames(seconds));
  std::vector<double> mono(frames);
  for (size_t i = 0; i < frames; ++i) {
    // The last 256 frames fade linearly to zero so a truncated sample does not click; 128 frames
    // from the end the gain is 0.5.
    double fade = i + 256 > frames ? double(frames - i) / 256 : 1.0;
    mono[i] = 0.5 * (b.left[i] + b.right[i]) * fade;
  }
  XmSample s;
  s.data = ToPcm(mono, 0.9);
  TuneSample(s, SampleRate, MidiToHz(pitch));
  return s;
}

// ChannelCount is the row stride of the cell array in PatternBuilder.
enum Channel { Pad1, Pad2, Pad3, BassCh, ArpCh, BellCh, KickCh, SnareCh, HatCh, SpareCh, ChannelCount };
// Numbering starts at 1 and follows the push order in LoadingTuneModule, because Put writes
// instrument 0 with note-offs.
enum InstrumentNo : uint8_t { PadIns = 1, BassIns, PluckIns, BellIns, KickIns, SnareIns, HatIns };

struct PatternBuilder {
  XmPattern pattern;
  explicit PatternBuilder(int rows) {
    pattern.rows = rows;
    pattern.cells.resize(rows * ChannelCount);
  }
  void Put(int row, int channel, int midi, uint8_t instrument, int volume = 64) {
    XmCell& c = pattern.cells[row * ChannelCount + channel];
    // A negative midi writes XM note 97, the key-off, with no instrument.
    c.note = midi < 0 ? 97 : XmNote(midi);
    c.instrument = midi < 0 ? 0 : instrument;
    // For example, 48 becomes 64 (0x50) and 40 becomes 53 (0x45).
    c.volume = static_cast<uint8_t>(
        0x10 + std::clamp(volume * 4 / 3, 0, 64));  // balanced on a 0..48 scale; a third more fills 0..64
  }
};

// A minor: Am - F - C - G, one chord per 16 rows.
const int Chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
// Bass roots, one per chord, lie below the chords.
const int Roots[4] = {33, 29, 36, 31};

// Variant 0 has pads and bell only. Variant 1 adds bass, kick, snare and hats, and variant 2 adds
// the pluck arpeggio, a third kick and louder hats. Variant 3 keeps the full texture with its own
// melody. The variant also indexes melody, so it must be 0..3.
XmPattern MakePattern(int variant) {
  PatternBuilder b(64);
  for (int c = 0; c < 4; ++c) {
    int row = c * 16;
    for (int v = 0; v < 3; ++v) b.Put(row, Pad1 + v, Chords[c][v], PadIns, 40);
    if (variant >= 1) {
      for (int s = 0; s < 16; s += 2)
        b.Put(row + s, BassCh, Roots[c] + (s == 6 || s == 14 ? 12 : 0), BassIns, s % 4 ? 40 : 56);
    }
    if (variant >= 2) {
      static const int order[8] = {0, 1, 2, 1, 2, 0, 1, 2};
      for (int s = 0; s < 16; s += 2)
        b.Put(row + s + 1, ArpCh, Chords[c][order[s / 2]] + 12, PluckIns, 30 + (s % 4) * 4);
    }
    if (variant >= 1) {
      b.Put(row, KickCh, 36, KickIns, 60);
      b.Put(row + 8, KickCh, 36, KickIns, 52);
      if (variant >= 2) b.Put(row + 10, KickCh, 36, KickIns, 36);
      b.Put(row + 4, SnareCh, 50, SnareIns, 44);
      b.Put(row + 12, SnareCh, 50, SnareIns, 48);
      for (int s = 2; s < 16; s += 4) b.Put(row + s, HatCh, 60, HatIns, variant >= 2 ? 34 : 24);
    }
  }
  // The bell melody, different per pattern; the last pattern leads back into the first.
  static const int melody[4][8] = {{76, 0, 72, 0, 74, 0, 71, 0},
                                   {76, 77, 76, 72, 74, 72, 71, 67},
                                   {81, 79, 76, 77, 79, 76, 74, 71},
                                   {76, 74, 72, 71, 72, 74, 71, 69}};
  // One bell note every 8 rows; a 0 entry leaves the row empty as a rest.
  for (int k = 0; k < 8; ++k)
    if (melody[variant][k]) b.Put(k * 8, BellCh, melody[variant][k], BellIns, 34);
  return b.pattern;
}

XmInstrument Make(const char* name, XmSample sample, std::vector<XmEnvelopePoint> envelope, int sustain,
                  uint16_t fadeout) {
  return XmInstrument{name, std::move(sample), std::move(envelope), sustain, fadeout};
}

}  // namespace

XmModule LoadingTuneModule() {
  XmModule m;
  m.name = "talvora loading";
  m.channels = ChannelCount;
  m.ticksPerRow = 6;
  m.bpm = 115;
  m.patterns = {MakePattern(0), MakePattern(1), MakePattern(2), MakePattern(3)};
  m.order = {0, 1, 2, 3};
  m.restart = 0;
  // Envelope ticks: at 115 BPM one tick is 2.5 / 115 s, about 22 ms; a 16-row chord lasts 96 ticks.
  m.instruments.push_back(Make("pad", LoopedTone(131, 1, 1800, 0.0), {{0, 0}, {30, 64}, {60, 56}, {120, 0}}, 2, 800));
  m.instruments.push_back(Make("bass", LoopedTone(33, 0, 500, 0.6), {{0, 64}, {6, 44}, {40, 0}}, -1, 0));
  m.instruments.push_back(Make("pluck", OneShot(Instrument::Pluck, 72, 0.6f, 0.8, 11), {}, -1, 0));
  m.instruments.push_back(Make("bell", OneShot(Instrument::Bell, 72, 0.5f, 2.5, 12), {}, -1, 0));
  m.instruments.push_back(Make("kick", OneShot(Instrument::Kick, 36, 0.5f, 0.5, 13), {}, -1, 0));
  // The snare slot is filled with the Clap voice.
  m.instruments.push_back(Make("snare", OneShot(Instrument::Clap, 60, 0.5f, 0.35, 14), {}, -1, 0));
  m.instruments.push_back(Make("hat", OneShot(Instrument::OpenHat, 60, 0.5f, 0.3, 15), {}, -1, 0));
  return m;
}

std::vector<uint8_t> LoadingTuneXm() { return WriteXm(LoadingTuneModule()); }
