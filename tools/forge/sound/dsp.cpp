/*
 * Implements the reverb and the ping-pong delay, both working in place on a StereoBuffer. A Reverb
 * keeps its comb and all-pass delay lines in its members, so one instance carries its tail from
 * one Process call to the next. PingPongDelay instead builds fresh delay lines on each call.
 */
#include "tools/forge/sound/dsp.h"

#include <cmath>

namespace {
// Delay lengths in samples. The right side adds StereoSpread samples to every line so that the two
// channels differ.
const int CombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int AllPassLengths[4] = {556, 441, 341, 225};
const int StereoSpread = 23;
}  // namespace

Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(roomSize)), damp_(static_cast<float>(damping)) {
  for (int side = 0; side < 2; ++side) {
    for (int len : CombLengths) combs_[side].push_back({std::vector<float>(len + side * StereoSpread, 0.0f)});
    for (int len : AllPassLengths) allPasses_[side].push_back({std::vector<float>(len + side * StereoSpread, 0.0f)});
  }
}

void Reverb::Process(StereoBuffer& wet) {
  for (int side = 0; side < 2; ++side) {
    std::vector<float>& samples = side == 0 ? wet.left : wet.right;
    for (float& s : samples) {
      // The send is scaled by 0.015 before it feeds the eight parallel combs, whose outputs are
      // summed.
      float input = s * 0.015f;
      float out = 0;
      for (Comb& c : combs_[side]) {
        float y = c.line[c.pos];
        // A one-pole lowpass inside the feedback loop: a higher damp_ keeps more of the previous
        // store and darkens each pass. The tail dies out only while feedback_ stays below 1.
        c.store = y * (1 - damp_) + c.store * damp_;
        if (std::fabs(c.store) < 1e-20f) c.store = 0;  // decaying tails must not sink into slow denormals
        c.line[c.pos] = input + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        out += y;
      }
      for (AllPass& a : allPasses_[side]) {
        float buffered = a.line[a.pos];
        float fed = out + buffered * 0.5f;
        a.line[a.pos] = std::fabs(fed) < 1e-20f ? 0.0f : fed;
        // An all-pass with gain 0.5: the output is the delayed sample minus the input, while the
        // input plus half the delayed sample is written back.
        out = buffered - out;
        if (++a.pos == a.line.size()) a.pos = 0;
      }
      s = out;
    }
  }
}

void PingPongDelay(StereoBuffer& wet, double delaySeconds, double feedback, double toneHz) {
  size_t len = SecondsToFrames(delaySeconds);
  // A delay that rounds to zero frames leaves the signal untouched.
  if (len == 0) return;
  std::vector<float> lineL(len, 0.0f), lineR(len, 0.0f);
  OnePole toneL, toneR;
  toneL.SetCutoff(toneHz);
  toneR.SetCutoff(toneHz);
  size_t pos = 0;
  for (size_t i = 0; i < wet.Frames(); ++i) {
    float outL = lineL[pos], outR = lineR[pos];
    float mono = 0.5f * (wet.left[i] + wet.right[i]);
    // The left echo feeds the right line and back, so repeats alternate sides.
    lineL[pos] = static_cast<float>(toneL.Lowpass(mono + outR * feedback));
    // The right line hears only the left echo, so the input first comes out on the left after one
    // delay and on the right after two. The output is replaced by the echoes alone.
    lineR[pos] = static_cast<float>(toneR.Lowpass(outL * feedback));
    if (++pos == len) pos = 0;
    wet.left[i] = outL;
    wet.right[i] = outR;
  }
}
