#pragma once
// Small signal-processing parts the instruments and the mixer are built from.
#include <cmath>
#include <vector>

#include "tools/forge/sound/audio_buffer.h"

inline constexpr double Pi = 3.14159265358979323846;

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// Zero-delay-feedback state-variable filter: stays stable when its cutoff moves every sample.
class SvFilter {
 public:
  void Set(double cutoffHz, double q) {
    cutoffHz = std::fmin(std::fmax(cutoffHz, 10.0), SampleRate * 0.45);
    double g = std::tan(Pi * cutoffHz / SampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  void Process(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
  }
  double Lowpass(double x) {
    Process(x);
    return low;
  }
  double Bandpass(double x) {
    Process(x);
    return band;
  }
  double Highpass(double x) {
    Process(x);
    return high;
  }
  double low = 0, band = 0, high = 0;

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class OnePole {
 public:
  void SetCutoff(double hz) { a_ = 1.0 - std::exp(-2.0 * Pi * hz / SampleRate); }
  double Lowpass(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_ = 1, y_ = 0;
};

// Band-limited oscillators (polyBLEP edges), driven by a phase in cycles.
class Oscillator {
 public:
  explicit Oscillator(double phase = 0) : phase_(phase) {}
  double Sine(double hz) {
    double v = std::sin(2 * Pi * phase_);
    Advance(hz);
    return v;
  }
  double Saw(double hz) {
    double dt = hz / SampleRate;
    double v = 2 * phase_ - 1 - Blep(phase_, dt);
    Advance(hz);
    return v;
  }
  double Square(double hz, double width = 0.5) {
    double dt = hz / SampleRate;
    double v = phase_ < width ? 1.0 : -1.0;
    v += Blep(phase_, dt);
    double falling = phase_ + 1 - width;
    if (falling >= 1) falling -= 1;
    v -= Blep(falling, dt);
    Advance(hz);
    return v;
  }
  double Phase() const { return phase_; }

 private:
  static double Blep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
      t /= dt;
      return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
      t = (t - 1) / dt;
      return t * t + t + t + 1;
    }
    return 0;
  }
  void Advance(double hz) {
    phase_ += hz / SampleRate;
    phase_ -= std::floor(phase_);
  }
  double phase_;
};

// Attack (linear), decay (exponential to sustain) while the gate is held, exponential release after it.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;
  double At(double t, double gate) const {
    auto held = [&](double x) {
      if (x < attack) return x / attack;
      return sustain + (1 - sustain) * std::exp(-(x - attack) / std::fmax(decay, 1e-4));
    };
    if (t < gate) return held(t);
    return held(gate) * std::exp(-(t - gate) / std::fmax(release, 1e-4));
  }
  double Length(double gate) const { return gate + release * 7; }  // -60 dB after the gate
  // The envelope for `frames` samples, evaluated every 16 samples and interpolated between: the shapes
  // are far slower than that, and the exponentials are the costliest part of a long note.
  std::vector<float> Table(double gate, size_t frames) const;
};

// Stereo algorithmic reverb: parallel damped combs into series all-passes per side.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  void Process(StereoBuffer& wet);  // in place: input is the send, output the reverberated signal

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::vector<Comb> combs_[2];
  std::vector<AllPass> allPasses_[2];
  float feedback_, damp_;
};

// Ping-pong echo with a darkening feedback path.
void PingPongDelay(StereoBuffer& wet, double delaySeconds, double feedback, double toneHz);

inline void Pan(double pan, float& leftGain, float& rightGain) {  // equal power, pan in [-1, 1]
  double a = (pan + 1) * Pi / 4;
  leftGain = static_cast<float>(std::cos(a));
  rightGain = static_cast<float>(std::sin(a));
}
