/*
 * Sets the final level of rendered audio in place. MasterSong and MasterEffect both band-limit
 * first. A song is then brought to a gated loudness target and peak-limited, twice over. An effect
 * instead has its highest peak scaled to the ceiling. GatedLoudnessDb only reads the buffer; the
 * other functions rewrite samples.
 */
#include "tools/forge/sound/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "tools/forge/sound/dsp.h"

double GatedLoudnessDb(const StereoBuffer& audio) {
  // Blocks are 400 ms long and start every 200 ms. A buffer shorter than one block yields no
  // blocks, so the result is -120.
  const size_t block = SecondsToFrames(0.4);
  std::vector<double> powers;
  for (size_t start = 0; start + block <= audio.Frames(); start += block / 2) {
    double sum = 0;
    for (size_t i = start; i < start + block; ++i)
      sum += 0.5 * (double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i]);
    double p = sum / block;
    if (p > 1e-7) powers.push_back(p);  // -70 dB absolute gate
  }
  if (powers.empty()) return -120;
  double mean = 0;
  for (double p : powers) mean += p;
  mean /= powers.size();
  double relativeGate = mean * 0.1;  // -10 dB below the ungated average
  double sum = 0;
  int count = 0;
  for (double p : powers)
    if (p >= relativeGate) {
      sum += p;
      ++count;
    }
  // count is never zero here, because the largest block power is at least the mean and so always
  // passes the 10% gate.
  return 10 * std::log10(sum / count);
}

void LimitPeaks(StereoBuffer& audio, double ceilingDb) {
  const double ceiling = DbToGain(ceilingDb);
  const size_t n = audio.Frames();
  const size_t look = SecondsToFrames(0.003);
  if (n == 0) return;
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    double peak = std::max(std::fabs(audio.left[i]), std::fabs(audio.right[i]));
    // This is the gain each frame needs on its own: a peak twice the ceiling needs 0.5, and a
    // frame under the ceiling needs 1.
    need[i] = static_cast<float>(peak > ceiling ? ceiling / peak : 1.0);
  }
  // Minimum over [i - 2*look, i + 2*look], then a box average of width 2*look: every sample under the
  // average's window is at or below the gain its peak needs.
  std::vector<float> minimum(n);
  std::deque<size_t> window;
  size_t reach = 2 * look;
  size_t added = 0;
  for (size_t i = 0; i < n; ++i) {
    // This is a monotonic deque that keeps a sliding minimum in linear time. Frames are fed up to
    // i + reach, and any older entry whose need is not lower than the newcomer's is dropped. The
    // front is therefore always the window's smallest need.
    while (added < n && added <= i + reach) {
      while (!window.empty() && need[window.back()] >= need[added]) window.pop_back();
      window.push_back(added++);
    }
    while (window.front() + reach < i) window.pop_front();
    minimum[i] = need[window.front()];
  }
  std::vector<double> prefix(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + minimum[i];
  // The gain may fall at once but rise by at most release per frame, so climbing from 0 to 1 takes
  // 0.12 s. Taking the minimum with the average keeps a recovering gain from uncovering a peak.
  const double release = 1.0 / SecondsToFrames(0.12);
  double gain = 1;
  for (size_t i = 0; i < n; ++i) {
    size_t lo = i >= look ? i - look : 0, hi = std::min(n, i + look + 1);
    double average = (prefix[hi] - prefix[lo]) / (hi - lo);
    gain = std::min(average, gain + release);
    audio.left[i] *= static_cast<float>(gain);
    audio.right[i] *= static_cast<float>(gain);
  }
  // Rounding in the average can leave a hair above the ceiling; never let it through.
  for (size_t i = 0; i < n; ++i) {
    audio.left[i] = std::clamp(audio.left[i], float(-ceiling), float(ceiling));
    audio.right[i] = std::clamp(audio.right[i], float(-ceiling), float(ceiling));
  }
}

void BandLimit(StereoBuffer& audio, double cutoffHz) {
  for (std::vector<float>* side : {&audio.left, &audio.right}) {
    SvFilter first, second;  // two Butterworth sections: 24 dB per octave above the cutoff
    first.Set(cutoffHz, 0.541);
    second.Set(cutoffHz, 1.307);
    for (float& s : *side) s = static_cast<float>(second.Lowpass(first.Lowpass(s)));
  }
}

void MasterSong(StereoBuffer& audio) {
  BandLimit(audio, EncoderBandHz);
  for (int pass = 0; pass < 2; ++pass) {
    double loudness = GatedLoudnessDb(audio);
    // Silence reads -120 dB. Returning avoids applying a huge gain to nothing.
    if (loudness < -100) return;
    audio.Scale(DbToGain(SongLoudnessDb - loudness));
    LimitPeaks(audio, PeakCeilingDb);
  }
}

void MasterEffect(StereoBuffer& audio) {
  BandLimit(audio, EncoderBandHz);
  float peak = audio.Peak();
  if (peak <= 0) return;
  audio.Scale(DbToGain(PeakCeilingDb) / peak);
}

void FadeEdges(StereoBuffer& audio, double inSeconds, double outSeconds) {
  size_t n = audio.Frames();
  // Each fade is capped at the buffer length. Where the two fades overlap, those frames are
  // multiplied by both ramps.
  size_t fadeIn = std::min(n, SecondsToFrames(inSeconds)), fadeOut = std::min(n, SecondsToFrames(outSeconds));
  for (size_t i = 0; i < fadeIn; ++i) {
    // The first frame gets gain 0. A zero-length fade skips the loop, so it never divides by zero.
    float g = float(i) / fadeIn;
    audio.left[i] *= g;
    audio.right[i] *= g;
  }
  for (size_t i = 0; i < fadeOut; ++i) {
    float g = float(i) / fadeOut;
    audio.left[n - 1 - i] *= g;
    audio.right[n - 1 - i] *= g;
  }
}
