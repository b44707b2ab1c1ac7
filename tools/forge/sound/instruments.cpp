/*
 * Each note becomes one stereo buffer built sample by sample: RenderNote seeds a single Random
 * from the seed, picks a voice by instrument and scales the result by velocity. Most voices
 * compute mono samples from oscillators, state-variable filters and exponential envelopes, and
 * Place pans them into stereo. Crash and Ensemble instead render each channel with its own
 * oscillators and filters to give width. Every random draw in a note comes from that one rng, in
 * the order the voice makes its calls. Buffer lengths come from each voice's decay or envelope.
 */
#include "tools/forge/sound/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/sound/dsp.h"
#include "tools/forge/sound/random.h"

namespace {

// A mono voice: fills `out` (already sized) with samples in -1..1.
using MonoVoice = std::vector<float>;

// Pitch falls from top to bottom with a 30 ms time constant; at pitch 60 and bright 0.5 it runs
// from 165 Hz toward 50 Hz, about 92 Hz at t = 30 ms. A 4 ms fading noise click marks the attack,
// and tanh saturates the sum.
MonoVoice Kick(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(0.7));
  Oscillator osc;
  double top = 120 + 90 * n.bright, bottom = 38 + (n.pitch - 36) * 0.5;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double hz = bottom + (top - bottom) * std::exp(-t / 0.03);
    double body = osc.Sine(hz) * std::exp(-t / 0.32);
    double click = t < 0.004 ? rng.Bipolar() * (1 - t / 0.004) * 0.5 : 0;
    out[i] = static_cast<float>(std::tanh(1.8 * (body + click)) * 0.95);
  }
  return out;
}

// Two sines, one with a short upward pitch blip, give the body; bandpassed noise with a longer
// 0.14 s decay gives the rattle.
MonoVoice Snare(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(0.45));
  Oscillator a, b;
  SvFilter noiseFilter;
  noiseFilter.Set(2200 + 3000 * n.bright, 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double tone = (a.Sine(185 * (1 + 0.3 * std::exp(-t / 0.01))) * 0.6 + b.Sine(330) * 0.3) * std::exp(-t / 0.06);
    double noise = noiseFilter.Bandpass(rng.Bipolar()) * std::exp(-t / 0.14) * 1.6;
    out[i] = static_cast<float>(std::tanh(tone + noise));
  }
  return out;
}

// The envelope is the largest of three 8 ms bursts at 0, 11 and 22 ms, plus a softer 0.12 s tail
// from 30 ms. Taking the maximum rather than the sum keeps overlapping bursts from stacking above
// 1.
MonoVoice Clap(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(0.4));
  SvFilter f;
  f.Set(1300 + 800 * n.bright, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double env = 0;
    for (double start : {0.0, 0.011, 0.022})
      if (t >= start) env = std::max(env, std::exp(-(t - start) / 0.008));
    env = std::max(env, t >= 0.03 ? 0.6 * std::exp(-(t - 0.03) / 0.12) : 0.0);
    out[i] = static_cast<float>(f.Bandpass(rng.Bipolar()) * env * 2.2);
  }
  return out;
}

// Six detuned square waves through a high band: the metallic core of hats and cymbals.
double Metal(Oscillator* oscs, double scale) {
  // Frequencies in Hz before scaling; Hat uses scale 1.7, so the lowest partial sits near 349 Hz.
  static const double ratios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double sum = 0;
  for (int k = 0; k < 6; ++k) sum += oscs[k].Square(ratios[k] * scale);
  return sum / 6;
}

// The buffer lasts seven decay constants, where the envelope is about 61 dB down: 0.255 s for the
// closed hat (0.035) and 1.55 s for the open hat (0.22).
MonoVoice Hat(const Note& n, Random& rng, double decay) {
  MonoVoice out(SecondsToFrames(decay * 7 + 0.01));
  Oscillator oscs[6];
  SvFilter band, high;
  band.Set(9000 + 2000 * n.bright, 1.2);
  high.Set(6500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double x = Metal(oscs, 1.7) * 0.6 + rng.Bipolar() * 0.5;
    out[i] = static_cast<float>(high.Highpass(band.Bandpass(x)) * std::exp(-t / decay) * 2.5);
  }
  return out;
}

MonoVoice Shaker(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(0.12));
  SvFilter f;
  f.Set(7000 + 3000 * n.bright, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    // Linear 15 ms fade-in multiplied by a 35 ms decay, so the peak comes a little after the onset
    // rather than at sample 0.
    double env = std::min(t / 0.015, 1.0) * std::exp(-t / 0.035);
    out[i] = static_cast<float>(f.Bandpass(rng.Bipolar()) * env * 1.5);
  }
  return out;
}

MonoVoice Tom(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(0.8));
  Oscillator osc;
  // Unlike Kick, the tom's pitch follows the note directly, with a brief 60% upward bend at the
  // start.
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double x = osc.Sine(hz * (1 + 0.6 * std::exp(-t / 0.04))) * std::exp(-t / 0.25);
    x += t < 0.005 ? rng.Bipolar() * 0.3 * (1 - t / 0.005) : 0;
    out[i] = static_cast<float>(std::tanh(1.4 * x));
  }
  return out;
}

// The Random argument goes unused, so bass notes draw no noise.
MonoVoice Bass(const Note& n, Random&) {
  Adsr env{0.004, 0.25, 0.7, 0.06};
  MonoVoice out(SecondsToFrames(env.Length(n.length)));
  Oscillator saw, sub;
  SvFilter f;
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    // The cutoff is recomputed only every 16 samples to save work; at bright 0.5 it sweeps from
    // 1620 Hz down toward 120 Hz.
    if (i % 16 == 0) f.Set(120 + (300 + 2400 * n.bright) * std::exp(-t / 0.12), 1.1);
    double x = saw.Saw(hz) * 0.55 + sub.Square(hz * 0.5) * 0.35;
    // The sum of saw and half-frequency square is filtered before tanh so the saturation acts on
    // the already darkened tone.
    out[i] = static_cast<float>(std::tanh(1.5 * f.Lowpass(x)) * env.At(t, n.length));
  }
  return out;
}

MonoVoice SubBass(const Note& n, Random&) {
  Adsr env{0.01, 0.5, 0.85, 0.12};
  MonoVoice out(SecondsToFrames(env.Length(n.length)));
  Oscillator osc;
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    out[i] = static_cast<float>(std::tanh(1.3 * osc.Sine(hz)) * env.At(t, n.length));
  }
  return out;
}

MonoVoice Acid(const Note& n, Random&) {
  Adsr env{0.003, 0.2, 0.6, 0.04};
  MonoVoice out(SecondsToFrames(env.Length(n.length)));
  Oscillator saw;
  SvFilter f;
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    // High resonance (5.0) and a faster update every 8 samples give the squelchy sweep from about
    // 2450 Hz down to 200 Hz at bright 0.5.
    if (i % 8 == 0) f.Set(200 + (500 + 3500 * n.bright) * std::exp(-t / 0.09), 5.0);
    out[i] = static_cast<float>(std::tanh(2.0 * f.Lowpass(saw.Saw(hz))) * 0.7 * env.At(t, n.length));
  }
  return out;
}

MonoVoice Lead(const Note& n, Random&) {
  Adsr env{0.01, 0.3, 0.75, 0.25};
  MonoVoice out(SecondsToFrames(env.Length(n.length)));
  Oscillator a, b(0.3), vib;
  SvFilter f;
  f.Set(900 + 4000 * n.bright, 0.9);
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    // Vibrato depth stays 0 for the first 0.25 s, then ramps linearly over 0.4 s to 0.6% of pitch.
    double depth = std::min(std::max(t - 0.25, 0.0) / 0.4, 1.0) * 0.006;
    double h = hz * (1 + depth * vib.Sine(5.2));
    // The saw and the square are detuned 0.3% apart in opposite directions so they beat against
    // each other.
    double x = a.Saw(h * 1.003) * 0.5 + b.Square(h * 0.997, 0.42) * 0.4;
    out[i] = static_cast<float>(f.Lowpass(x) * env.At(t, n.length));
  }
  return out;
}

MonoVoice Pluck(const Note& n, Random&) {
  // Only env.Length is used, to size the buffer with a 0.9 s minimum; the level comes from the
  // exponential decay and 2 ms ramp below.
  Adsr env{0.002, 0.25 + 0.3 * n.bright, 0.0, 0.1};
  MonoVoice out(SecondsToFrames(std::max(env.Length(n.length), 0.9)));
  Oscillator a, b(0.5);
  SvFilter f;
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    if (i % 16 == 0) f.Set(250 + (1500 + 5000 * n.bright) * std::exp(-t / 0.08), 1.4);
    double x = a.Saw(hz) * 0.5 + b.Square(hz * 1.005) * 0.35;
    out[i] = static_cast<float>(f.Lowpass(x) * std::exp(-t / (0.25 + 0.5 * n.bright)) * std::min(t / 0.002, 1.0));
  }
  return out;
}

MonoVoice Bell(const Note& n, Random&) {
  double decay = 1.2 + 2.0 * n.bright;
  // Five decay constants, about 43 dB down; bright 0.5 gives decay 2.2 s and an 11 s buffer.
  MonoVoice out(SecondsToFrames(decay * 5));
  Oscillator carrier, modulator, shimmer;
  double hz = MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double index = (1.5 + 2.5 * n.bright) * std::exp(-t / 0.4);
    double m = modulator.Sine(hz * 3.5) * index;
    // The carrier's phase is read before Sine(hz) advances it, and the scaled modulator output is
    // added to it, so the carrier is phase-modulated by a 3.5x partial whose index fades over 0.4
    // s.
    double c = std::sin(2 * Pi * (carrier.Phase() + m / (2 * Pi)));
    carrier.Sine(hz);
    double x = c * 0.7 + shimmer.Sine(hz * 2.76) * 0.2 * std::exp(-t / 0.6);
    out[i] = static_cast<float>(x * std::exp(-t / decay) * std::min(t / 0.002, 1.0));
  }
  return out;
}

MonoVoice Riser(const Note& n, Random& rng) {
  // p rises from 0 to 1 over the note's length; the extra 50 ms holds the 10 ms fade-out after it.
  MonoVoice out(SecondsToFrames(n.length + 0.05));
  SvFilter f;
  Oscillator tone;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double p = std::min(t / n.length, 1.0);
    // The bandpass climbs from 300 Hz to 12 kHz and the tone rises two octaves (4^p) as p goes 0
    // to 1; the level grows as p squared.
    if (i % 16 == 0) f.Set(300 * std::pow(40.0, p), 2.0);
    double x = f.Bandpass(rng.Bipolar()) * 1.5 + tone.Sine(MidiToHz(n.pitch) * std::pow(4.0, p)) * 0.15;
    double env = p * p * (t > n.length ? std::exp(-(t - n.length) / 0.01) : 1.0);
    out[i] = static_cast<float>(x * env);
  }
  return out;
}

MonoVoice Impact(const Note& n, Random& rng) {
  MonoVoice out(SecondsToFrames(2.5));
  Oscillator boom;
  SvFilter f;
  f.Set(900 + 2000 * n.bright, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    // The boom sweeps from 92 Hz down to 32 Hz in roughly 80 ms under a 0.7 s decay.
    double low = boom.Sine(32 + 60 * std::exp(-t / 0.08)) * std::exp(-t / 0.7);
    double noise = f.Lowpass(rng.Bipolar()) * std::exp(-t / 0.25) * 1.2;
    out[i] = static_cast<float>(std::tanh(1.6 * (low + noise)));
  }
  return out;
}

// Voices with their own stereo picture.
StereoBuffer Crash(const Note& n, Random& rng, bool reversed) {
  double decay = 0.6 + 1.2 * n.bright;
  // Forward crashes last five decay constants; reversed ones last exactly the note's length, so
  // they end on the beat that follows.
  size_t frames = reversed ? SecondsToFrames(n.length) : SecondsToFrames(decay * 5);
  StereoBuffer out(frames);
  for (int side = 0; side < 2; ++side) {
    Oscillator oscs[6];
    SvFilter high, band;
    high.Set(3500, 0.7);
    band.Set(7000, 0.5);
    std::vector<float>& s = side == 0 ? out.left : out.right;
    for (size_t i = 0; i < frames; ++i) {
      // Reversed, time counts down to 0 while i counts up, so the decay plays backward and the 2
      // ms attack ramp becomes a fade to silence at the end. The filters still run forward in i.
      double t = double(reversed ? frames - 1 - i : i) / SampleRate;
      // The right channel scales its partials by 2.31 instead of 2.30 and takes different noise
      // draws, so the two sides differ.
      double x = Metal(oscs, 2.3 + 0.01 * side) * 0.5 + rng.Bipolar() * 0.7;
      double env = std::exp(-t / decay) * std::min(t / 0.002, 1.0);
      s[i] = static_cast<float>(band.Bandpass(high.Highpass(x)) * env * 1.8);
    }
  }
  return out;
}

StereoBuffer Ensemble(const Note& n, Random& rng, Instrument kind) {
  Adsr env = kind == Instrument::Pad       ? Adsr{1.2, 1.0, 0.9, 1.8}
             : kind == Instrument::Strings ? Adsr{0.35, 0.6, 0.85, 0.9}
             : kind == Instrument::Drone   ? Adsr{3.0, 2.0, 1.0, 3.0}
                                           : Adsr{0.6, 0.8, 0.9, 1.2};
  // Long chords stop 40 dB down rather than 60: under the reverb the rest is inaudible, and these notes
  // are the bulk of the rendering work.
  StereoBuffer out(SecondsToFrames(n.length + env.release * 4.6));
  // The envelope is tabulated once per frame and shared by both channels.
  std::vector<float> level = env.Table(n.length, out.Frames());
  double hz = MidiToHz(n.pitch);
  for (int side = 0; side < 2; ++side) {
    const int voices = 3;
    // Each channel constructs its oscillators from fresh rng.Uniform() draws, so left and right do
    // not start alike.
    Oscillator oscs[voices] = {Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform())};
    Oscillator vib(rng.Uniform());
    SvFilter f, formant1, formant2;
    f.Set(400 + 3200 * n.bright, 0.8);
    formant1.Set(700, 4);
    formant2.Set(1150, 5);
    double detune[voices] = {-0.009, 0.0, 0.011};
    std::vector<float>& s = side == 0 ? out.left : out.right;
    for (size_t i = 0; i < s.size(); ++i) {
      double v =
          1 + (kind == Instrument::Strings || kind == Instrument::Choir ? 0.004 * vib.Sine(4.8 + side * 0.3) : 0);
      double x = 0;
      // The detune is mirrored on the right channel, so the outer voices spread in opposite
      // directions on each side.
      for (int k = 0; k < voices; ++k) x += oscs[k].Saw(hz * v * (1 + detune[k] * (side ? -1 : 1))) / voices;
      double y;
      if (kind == Instrument::Choir) {
        // Two resonant bandpasses at 700 and 1150 Hz supply vowel-like formants, with a little
        // lowpassed signal mixed back in.
        y = formant1.Bandpass(x) * 1.2 + formant2.Bandpass(x) * 0.8 + f.Lowpass(x) * 0.2;
      } else if (kind == Instrument::Drone) {
        y = f.Lowpass(x + rng.Bipolar() * 0.05);
      } else {
        y = f.Lowpass(x);
      }
      s[i] = static_cast<float>(y * level[i]);
    }
  }
  return out;
}

// Pan turns the -1..1 position into left and right gains applied to every sample.
StereoBuffer Place(const MonoVoice& mono, float pan) {
  StereoBuffer out(mono.size());
  float l, r;
  Pan(pan, l, r);
  for (size_t i = 0; i < mono.size(); ++i) {
    out.left[i] = mono[i] * l;
    out.right[i] = mono[i] * r;
  }
  return out;
}

}  // namespace

StereoBuffer RenderNote(const Note& n, uint64_t seed) {
  Random rng(seed);
  StereoBuffer out;
  // Each Instrument value has a case; a value without one would return the empty buffer.
  switch (n.instrument) {
    case Instrument::Kick: out = Place(Kick(n, rng), n.pan); break;
    case Instrument::Snare: out = Place(Snare(n, rng), n.pan); break;
    case Instrument::Clap: out = Place(Clap(n, rng), n.pan); break;
    case Instrument::ClosedHat: out = Place(Hat(n, rng, 0.035), n.pan); break;
    case Instrument::OpenHat: out = Place(Hat(n, rng, 0.22), n.pan); break;
    case Instrument::Shaker: out = Place(Shaker(n, rng), n.pan); break;
    case Instrument::Tom: out = Place(Tom(n, rng), n.pan); break;
    case Instrument::Bass: out = Place(Bass(n, rng), n.pan); break;
    case Instrument::SubBass: out = Place(SubBass(n, rng), n.pan); break;
    case Instrument::Acid: out = Place(Acid(n, rng), n.pan); break;
    case Instrument::Lead: out = Place(Lead(n, rng), n.pan); break;
    case Instrument::Pluck: out = Place(Pluck(n, rng), n.pan); break;
    case Instrument::Bell: out = Place(Bell(n, rng), n.pan); break;
    case Instrument::Riser: out = Place(Riser(n, rng), n.pan); break;
    case Instrument::Impact: out = Place(Impact(n, rng), n.pan); break;
    case Instrument::Crash: out = Crash(n, rng, false); break;
    case Instrument::ReverseCrash: out = Crash(n, rng, true); break;
    case Instrument::Pad:
    case Instrument::Strings:
    case Instrument::Choir:
    case Instrument::Drone: out = Ensemble(n, rng, n.instrument); break;
  }
  // Velocity is applied last, to the finished stereo buffer.
  out.Scale(n.velocity);
  return out;
}
