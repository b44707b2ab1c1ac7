/*
 * Synthesises the named sound effects, each as a StereoBuffer built sample by sample from
 * oscillators, filtered noise and envelopes, with reverb added by AddReverb. Shared recipes shape
 * whole families: RenderBlast draws every explosion from a Blast parameter set, FlyBy turns a
 * straight pass into gain, pan and Doppler factors for PassBy and Jet, and Woosh and Thunder take
 * their variation from arguments. Random streams start from fixed seeds. EffectRecipes exposes the
 * effects as a table of names and rendering functions, built once.
 */
#include "tools/forge/sound/effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/forge/sound/dsp.h"
#include "tools/forge/sound/instruments.h"
#include "tools/forge/sound/random.h"

namespace {

double Time(size_t i) { return double(i) / SampleRate; }

// Runs a copy of the buffer through a fresh Reverb and adds it back at gain wet, so the dry signal
// stays and the tail is cut off at the buffer's end.
void AddReverb(StereoBuffer& dry, float wet, double room, double damp) {
  StereoBuffer tail = dry;
  Reverb reverb(room, damp);
  reverb.Process(tail);
  dry.MixIn(tail, 0, wet);
}

// Explosions: a falling low boom, a noise blast whose brightness drops as it dies, and crackle.
struct Blast {
  // Explosion fills this struct by position, so the field order must match its table. The length
  // sets the buffer size and, through seconds × 0.3, how fast the crackle rate fades.
  double seconds = 2.5;
  // The boom starts at boomHz + boomDrop and falls towards boomHz with a 70 ms time constant;
  // boomDecay sets how fast its amplitude falls.
  double boomHz = 55, boomDrop = 60, boomDecay = 0.6;
  // The noise lowpass cutoff slides from noiseTopHz towards noiseBottomHz.
  double noiseDecay = 0.35, noiseTopHz = 6000, noiseBottomHz = 300;
  double crackleRate = 40;  // crackles per second at the start
  double width = 0.6;
  uint64_t seed = 1;
};

StereoBuffer RenderBlast(const Blast& b) {
  StereoBuffer out(SecondsToFrames(b.seconds));
  Random rng(b.seed);
  Oscillator boom;
  SvFilter noiseL, noiseR, crackleFilter;
  crackleFilter.Set(2500, 0.7);
  double crackleEnv = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    // With the defaults the boom pitch is 55 + 60·exp(-t/0.07): 115 Hz at t = 0 and about 63 Hz by
    // 0.14 s.
    double low = boom.Sine(b.boomHz + b.boomDrop * std::exp(-t / 0.07)) * std::exp(-t / b.boomDecay);
    // Each Set costs a tan, so the cutoff is updated only every 32 samples; the right channel sits
    // 7% lower.
    if (i % 32 == 0) {
      double cutoff = b.noiseBottomHz + (b.noiseTopHz - b.noiseBottomHz) * std::exp(-t / (b.noiseDecay * 0.6));
      noiseL.Set(cutoff, 0.8);
      noiseR.Set(cutoff * 0.93, 0.8);
    }
    // A 3 ms linear fade-in, which also gates the boom through mid.
    double attack = std::min(t / 0.003, 1.0);
    double blastEnv = attack * (0.75 * std::exp(-t / b.noiseDecay) + 0.25 * std::exp(-t / (b.noiseDecay * 4)));
    // The chance per sample is the current rate divided by the sample rate, so crackles come at
    // about crackleRate per second at first. Each hit sets a random level that then decays by
    // 0.9985 per sample, a time constant of about 15 ms.
    if (rng.Chance(b.crackleRate * std::exp(-t / (b.seconds * 0.3)) / SampleRate)) crackleEnv = rng.Range(0.3, 1.0);
    crackleEnv *= 0.9985;
    double crackle = crackleFilter.Highpass(rng.Bipolar()) * crackleEnv * 0.5;
    double l = noiseL.Lowpass(rng.Bipolar()) * blastEnv * 1.4;
    double r = noiseR.Lowpass(rng.Bipolar()) * blastEnv * 1.4;
    double mid = low * attack * 1.1;
    double side = b.width;
    // Noise gets (1 + width)/2 + 1/2 of itself, 1.3 at width 0.6. Crackle is weighted 1 - width/2
    // on the left and 1 + width/2 on the right, and tanh soft-clips the sum.
    out.left[i] = static_cast<float>(std::tanh(mid + l * (1 + side) * 0.5 + l * 0.5 + crackle * (1 - side * 0.5)));
    out.right[i] = static_cast<float>(std::tanh(mid + r * (1 + side) * 0.5 + r * 0.5 + crackle * (1 + side * 0.5)));
  }
  AddReverb(out, 0.35f, 0.8, 0.5);
  return out;
}

// A sound source passing the listener: distance gain, pan and Doppler pitch from a straight-line path.
struct FlyBy {
  // Aggregate order is seconds, closest, speed, height, as in the braces in PassBy and Jet.
  double seconds, closest, speed, height;  // closest approach time (s), speed (m/s), distance at closest (m)
  double Position(double t) const { return speed * (t - closest); }
  double Distance(double t) const {
    double x = Position(t);
    return std::sqrt(x * x + height * height);
  }
  // Position over distance: -1 long before the pass, 0 at closest approach, towards +1 after it.
  double Pan(double t) const { return std::clamp(Position(t) / Distance(t), -1.0, 1.0); }
  // Gain is 1 at closest approach. For PassBy (60 m/s, 6 m), one second from closest the distance
  // is about 60.3 m and the gain is about 0.1.
  double Gain(double t) const { return height / Distance(t); }
  double Doppler(double t) const {  // frequency factor for a receding/approaching source
    double dt = 0.001;
    // Radial speed comes from a 1 ms forward difference; with 343 m/s for sound, an approaching
    // source (negative radial speed) raises the pitch. The Jet far off has radial speed near -180,
    // which gives 343/163 ≈ 2.1.
    double radial = (Distance(t + dt) - Distance(t)) / dt;
    return 343.0 / (343.0 + radial);
  }
};

StereoBuffer Woosh(double seconds, double peakAt, double lowHz, double highHz, double panFrom, double panTo,
                   uint64_t seed) {
  StereoBuffer out(SecondsToFrames(seconds));
  Random rng(seed);
  SvFilter band[2], body[2];
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    // p rises linearly to 1 at peakAt and falls back to 0 at the end; shaped is its smoothstep,
    // and the band centre moves geometrically from lowHz to highHz and back.
    double p = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (seconds - peakAt);
    double shaped = p * p * (3 - 2 * p);
    if (i % 16 == 0) {
      for (int s = 0; s < 2; ++s) {
        // The right band sits 7% higher than the left.
        band[s].Set(lowHz * std::pow(highHz / lowHz, shaped) * (s ? 1.07 : 1.0), 1.6);
        body[s].Set(lowHz * 0.7, 0.7);
      }
    }
    // The pan moves linearly from panFrom to panTo over the whole length.
    double pan = panFrom + (panTo - panFrom) * (t / seconds);
    float gl, gr;
    Pan(pan, gl, gr);
    double nl = band[0].Bandpass(rng.Bipolar()) * 1.6 + body[0].Lowpass(rng.Bipolar()) * 0.5;
    double nr = band[1].Bandpass(rng.Bipolar()) * 1.6 + body[1].Lowpass(rng.Bipolar()) * 0.5;
    double env = std::pow(shaped, 1.5);
    out.left[i] = static_cast<float>(nl * env * gl * 1.4);
    out.right[i] = static_cast<float>(nr * env * gr * 1.4);
  }
  AddReverb(out, 0.25f, 0.7, 0.5);
  return out;
}

StereoBuffer FxBlam() {
  Blast b;
  b.seconds = 3.0;
  b.boomHz = 42;
  b.boomDrop = 90;
  b.boomDecay = 0.9;
  b.noiseDecay = 0.5;
  b.noiseTopHz = 9000;
  b.crackleRate = 15;
  b.seed = 101;
  StereoBuffer out = RenderBlast(b);
  // A falling metallic ring on top: the moment the speed tunnel opens.
  Oscillator ring[4];
  const double ratios[4] = {1.0, 2.41, 3.77, 5.33};
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    double x = 0;
    // Four inharmonic partials at amplitude 1/(k+1). Their pitch falls 25% over the first second
    // and then holds, with a 2 ms fade-in and a 0.5 s decay.
    for (int k = 0; k < 4; ++k) x += ring[k].Sine(180 * ratios[k] * (1 - 0.25 * std::min(t, 1.0))) / (k + 1);
    float v = static_cast<float>(x * 0.35 * std::exp(-t / 0.5) * std::min(t / 0.002, 1.0));
    out.left[i] += v;
    out.right[i] += v;
  }
  return out;
}

// Arguments: length, peak time, low and high sweep Hz, pan start and end, and seed.
StereoBuffer WooshA() { return Woosh(1.6, 0.7, 250, 4500, -0.8, 0.8, 201); }
StereoBuffer WooshB() { return Woosh(2.2, 1.1, 160, 3000, 0.9, -0.7, 202); }

StereoBuffer SweepFx() {
  StereoBuffer out(SecondsToFrames(2.4));
  Random rng(301);
  Oscillator saws[6];
  const double chord[6] = {45, 52, 57, 64, 69, 76};
  SvFilter filter[2];
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    if (i % 16 == 0) {
      // The cutoff rises geometrically from 150 Hz to 9 kHz (150 × 60) over 0.45 s, then decays
      // with a 0.8 s time constant; the left filter sits 60 Hz higher, and both are strongly
      // resonant at q 6.
      double cutoff = 150 * std::pow(60.0, std::min(t / 0.45, 1.0)) * (t > 0.45 ? std::exp(-(t - 0.45) / 0.8) : 1.0);
      filter[0].Set(cutoff + 60, 6);
      filter[1].Set(cutoff, 6);
    }
    double x = 0;
    // Six saws play a chord given in MIDI note numbers, each detuned by a further 0.2% per index
    // so that they beat.
    for (int k = 0; k < 6; ++k) x += saws[k].Saw(MidiToHz(chord[k]) * (1 + 0.002 * k)) / 6;
    x += rng.Bipolar() * 0.15;
    // A 20 ms fade-in, held until 0.5 s, then a decay with a 0.6 s time constant.
    double env = std::min(t / 0.02, 1.0) * std::exp(-std::max(t - 0.5, 0.0) / 0.6);
    out.left[i] = static_cast<float>(std::tanh(filter[0].Lowpass(x) * 1.5) * env);
    out.right[i] = static_cast<float>(std::tanh(filter[1].Lowpass(x) * 1.5) * env);
  }
  AddReverb(out, 0.4f, 0.85, 0.3);
  return out;
}

StereoBuffer Bang() {
  Blast b;
  b.seconds = 3.5;
  b.boomHz = 38;
  b.boomDrop = 80;
  b.boomDecay = 1.0;
  b.noiseDecay = 0.45;
  b.noiseTopHz = 7000;
  b.crackleRate = 60;
  b.width = 0.8;
  b.seed = 401;
  return RenderBlast(b);
}

StereoBuffer BangReversed() {
  StereoBuffer out = Bang();
  // Reversing after RenderBlast's reverb puts the tail first, so the sound swells into the hit at
  // the end.
  std::reverse(out.left.begin(), out.left.end());
  std::reverse(out.right.begin(), out.right.end());
  return out;
}

StereoBuffer PassBy() {
  // 3.2 s long, closest approach at 1.5 s, 60 m/s, 6 m away.
  FlyBy path{3.2, 1.5, 60, 6};
  StereoBuffer out(SecondsToFrames(path.seconds));
  Random rng(501);
  Oscillator engine[3];
  SvFilter tone, air;
  tone.Set(1400, 1.0);
  air.Set(2500, 0.8);
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    double f = path.Doppler(t);
    // Three engine partials, all scaled by the Doppler factor; 190.5 Hz sits half a hertz off the
    // 95 Hz saw's second harmonic.
    double x = engine[0].Saw(95 * f) * 0.5 + engine[1].Square(190.5 * f, 0.3) * 0.3 + engine[2].Saw(285 * f) * 0.2;
    double y = tone.Lowpass(x) + air.Bandpass(rng.Bipolar()) * 0.6;
    float gl, gr;
    Pan(path.Pan(t), gl, gr);
    double g = path.Gain(t) * std::min(t / 0.05, 1.0);
    out.left[i] = static_cast<float>(y * g * gl);
    out.right[i] = static_cast<float>(y * g * gr);
  }
  AddReverb(out, 0.2f, 0.6, 0.5);
  return out;
}

StereoBuffer IceRoom() {
  StereoBuffer out(SecondsToFrames(6.0));
  // Glassy high bells in a cold cluster, over a thin wind.
  const double pitches[7] = {88, 93, 95, 100, 83, 98, 105};
  const double starts[7] = {0.0, 0.05, 0.12, 0.2, 0.0, 0.35, 0.5};
  for (int k = 0; k < 7; ++k) {
    Note n{Instrument::Bell, 0, 0.1, pitches[k], 0.35f, (k % 2 ? 0.6f : -0.6f) * (k / 7.0f + 0.3f), 0.8f};
    // Each bell is rendered separately and mixed in at its start time.
    out.MixIn(RenderNote(n, 600 + k), SecondsToFrames(starts[k]));
  }
  Random rng(601);
  SvFilter wind[2];
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    if (i % 32 == 0)
      for (int s = 0; s < 2; ++s) wind[s].Set(3000 + 2000 * std::sin(2 * Pi * (0.3 + 0.07 * s) * t), 3);
    double env = std::min(t / 0.3, 1.0) * std::exp(-t / 2.0) * 0.5;
    out.left[i] += static_cast<float>(wind[0].Bandpass(rng.Bipolar()) * env);
    out.right[i] += static_cast<float>(wind[1].Bandpass(rng.Bipolar()) * env);
  }
  AddReverb(out, 0.8f, 0.92, 0.2);
  return out;
}

StereoBuffer Jet() {
  // 5.5 s long, closest approach at 2.6 s, 180 m/s, 25 m away.
  FlyBy path{5.5, 2.6, 180, 25};
  StereoBuffer out(SecondsToFrames(path.seconds));
  Random rng(701);
  SvFilter roar[2], rumble[2];
  Oscillator whine;
  // The ground reflection arrives a little later than the direct sound: a moving comb (flanging).
  std::vector<float> history(4096, 0.0f);
  size_t pos = 0;
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    if (i % 32 == 0)
      for (int s = 0; s < 2; ++s) {
        // The roar opens from 900 Hz far off to 3400 Hz at closest approach.
        roar[s].Set(900 + 2500 * path.Gain(t), 0.6);
        rumble[s].Set(180, 0.7);
      }
    double f = path.Doppler(t);
    double source = rng.Bipolar();
    history[pos] = static_cast<float>(source);
    // The delay runs from 20 samples at closest approach to 920 far away, well inside the
    // 4096-sample history, because Gain stays between 0 and 1.
    double delay = 20 + 900 * (1 - path.Gain(t));
    // Adding the history size before subtracting keeps the unsigned index from wrapping below
    // zero.
    size_t back = (pos + history.size() - static_cast<size_t>(delay)) % history.size();
    double combed = source + 0.7 * history[back];
    pos = (pos + 1) % history.size();
    double whineTone = whine.Sine(2600 * f) * 0.08 * path.Gain(t);
    float gl, gr;
    Pan(path.Pan(t), gl, gr);
    // Raising the gain to the power 1.2 steepens the distance falloff; the sound fades in over 300
    // ms.
    double g = std::pow(path.Gain(t), 1.2) * std::min(t / 0.3, 1.0);
    double l = roar[0].Lowpass(combed) + rumble[0].Lowpass(rng.Bipolar()) * 1.5 + whineTone;
    double r = roar[1].Lowpass(combed) + rumble[1].Lowpass(rng.Bipolar()) * 1.5 + whineTone;
    out.left[i] = static_cast<float>(std::tanh(l * g * gl * 1.5));
    out.right[i] = static_cast<float>(std::tanh(r * g * gr * 1.5));
  }
  AddReverb(out, 0.2f, 0.7, 0.6);
  return out;
}

// Thunder: an optional sharp crack, then a long rumble whose loudness rolls in random swells.
StereoBuffer Thunder(double seconds, bool crack, double rollRate, uint64_t seed) {
  StereoBuffer out(SecondsToFrames(seconds));
  Random rng(seed);
  SvFilter rumble[2], roll[2], crackFilter;
  rumble[0].Set(160, 0.8);
  rumble[1].Set(150, 0.8);
  roll[0].Set(420, 0.9);  // the rolling mid band that small speakers still carry
  roll[1].Set(380, 0.9);
  crackFilter.Set(1500, 0.6);
  double swell = 0, target = 1;
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    // About rollRate new swell targets per second, each between 0.2 and 1. The swell glides
    // towards the target at 0.0004 per sample, a time constant of about 57 ms.
    if (rng.Chance(rollRate / SampleRate)) target = rng.Range(0.2, 1.0);
    swell += (target - swell) * 0.0004;
    // The attack is 50 ms with a crack and 600 ms without; the decay time constant is 30% of the
    // length.
    double body = std::min(t / (crack ? 0.05 : 0.6), 1.0) * std::exp(-t / (seconds * 0.3)) * (0.4 + swell);
    double l = (rumble[0].Lowpass(rng.Bipolar()) * 3.5 + roll[0].Bandpass(rng.Bipolar()) * swell * 1.2) * body;
    double r = (rumble[1].Lowpass(rng.Bipolar()) * 3.5 + roll[1].Bandpass(rng.Bipolar()) * swell * 1.2) * body;
    if (crack && t < 0.6) {
      // For the first 0.6 s, highpassed noise decays with an 80 ms time constant, each sample
      // randomly full (30%) or at 0.4; the right side gets 80% of it.
      double c = crackFilter.Highpass(rng.Bipolar()) * std::exp(-t / 0.08) * (rng.Chance(0.3) ? 1.0 : 0.4);
      l += c;
      r += c * 0.8;
    }
    out.left[i] = static_cast<float>(std::tanh(l));
    out.right[i] = static_cast<float>(std::tanh(r));
  }
  AddReverb(out, 0.5f, 0.9, 0.6);
  return out;
}

StereoBuffer Thunder1() { return Thunder(6.0, true, 3.0, 801); }
StereoBuffer Thunder2() { return Thunder(7.0, false, 2.0, 802); }

StereoBuffer Explosion(int k) {
  // Positional Blast fields: seconds, boomHz, boomDrop, boomDecay, noiseDecay, noiseTopHz,
  // noiseBottomHz, crackleRate, width, seed. k must be 0 to 4.
  static const Blast variants[5] = {
      {1.8, 60, 50, 0.45, 0.25, 6000, 400, 50, 0.5, 901}, {2.2, 50, 70, 0.6, 0.3, 5000, 300, 35, 0.6, 902},
      {2.0, 70, 40, 0.35, 0.2, 8000, 500, 70, 0.4, 903},  {2.6, 45, 80, 0.7, 0.4, 4500, 250, 30, 0.7, 904},
      {3.0, 36, 90, 0.9, 0.5, 7000, 200, 55, 0.8, 905},
  };
  return RenderBlast(variants[k]);
}

StereoBuffer Crash() {
  StereoBuffer out(SecondsToFrames(3.0));
  Note cymbal{Instrument::Crash, 0, 0.1, 60, 0.7f, 0, 0.8f};
  out.MixIn(RenderNote(cymbal, 1001), 0);
  Random rng(1002);
  // Clanks: short inharmonic rings of tumbling metal, and glassy shards.
  for (int k = 0; k < 9; ++k) {
    // The first clank always starts at 0 but still draws a time, so it uses up random values like
    // the others.
    double at = rng.Range(0.0, 0.9) * (k == 0 ? 0 : 1);
    double base = rng.Range(300, 1400);
    double decay = rng.Range(0.08, 0.3);
    float pan = rng.Bipolar() * 0.8f;
    float gl, gr;
    Pan(pan, gl, gr);
    Oscillator partials[3];
    size_t start = SecondsToFrames(at);
    // Each clank rings for six decay constants, cut off at the buffer's end.
    for (size_t i = 0; start + i < out.Frames() && i < SecondsToFrames(decay * 6); ++i) {
      double t = Time(i);
      double x = (partials[0].Sine(base) + partials[1].Sine(base * 2.76) * 0.6 + partials[2].Sine(base * 5.4) * 0.3) *
                 std::exp(-t / decay) * 0.35;
      out.left[start + i] += static_cast<float>(x * gl);
      out.right[start + i] += static_cast<float>(x * gr);
    }
  }
  SvFilter glass;
  glass.Set(9000, 0.7);
  for (size_t i = 0; i < out.Frames(); ++i) {
    double t = Time(i);
    // Noise highpassed at 9 kHz, full on about 2% of samples and at 0.1 otherwise, decaying over
    // 0.4 s.
    double shard = glass.Highpass(rng.Bipolar()) * std::exp(-t / 0.4) * (rng.Chance(0.02) ? 1.0 : 0.1);
    out.left[i] += static_cast<float>(shard * 0.6);
    out.right[i] += static_cast<float>(shard * 0.5);
  }
  AddReverb(out, 0.3f, 0.75, 0.4);
  return out;
}

StereoBuffer Xp1() { return Explosion(0); }
StereoBuffer Xp2() { return Explosion(1); }
StereoBuffer Xp3() { return Explosion(2); }
StereoBuffer Xp4() { return Explosion(3); }
StereoBuffer Xp5() { return Explosion(4); }

}  // namespace

// Built on first call and returned by reference; each entry pairs a name with the function that
// renders that effect.
const std::vector<EffectRecipe>& EffectRecipes() {
  static const std::vector<EffectRecipe> recipes = {
      {"fxblam", FxBlam}, {"woosh", WooshA},    {"woosh1", WooshB},
      {"sweep", SweepFx}, {"bang", Bang},       {"bangrev", BangReversed},
      {"pby", PassBy},    {"iceroom", IceRoom}, {"jet", Jet},
      {"th1", Thunder1},  {"th2", Thunder2},    {"xp1", Xp1},
      {"xp2", Xp2},       {"xp3", Xp3},         {"xp4", Xp4},
      {"xp5", Xp5},       {"crash", Crash},
  };
  return recipes;
}
