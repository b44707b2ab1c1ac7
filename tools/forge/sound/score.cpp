/*
 * Renders a Score to one stereo buffer. Each note goes onto its own track bus, which then gets the
 * track's volume points and the kick ducking. The bus is summed into the master and into the echo
 * and reverb sends. The rest of the file builds scores: Steps, Phrase, Chord and Arpeggio append
 * copies of a prototype note with computed times. Ramp and GainAt keep and read time-sorted volume
 * points.
 */
#include "tools/forge/sound/score.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/sound/dsp.h"

namespace {

void ApplyVolume(StereoBuffer& buffer, const std::vector<std::pair<double, float>>& points) {
  if (points.empty()) return;
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    float g = GainAt(points, double(i) / SampleRate);
    buffer.left[i] *= g;
    buffer.right[i] *= g;
  }
}

// The kick's times, for the tracks that duck under it.
std::vector<double> KickTimes(const Score& score) {
  std::vector<double> times;
  for (const Track& track : score.tracks)
    for (const Note& n : track.notes)
      if (n.instrument == Instrument::Kick) times.push_back(n.time);
  // Sorting lets DuckCurve write kicks in time order. Each kick then overwrites the tail of the
  // one before, so the curve always follows the most recent kick.
  std::sort(times.begin(), times.end());
  return times;
}

// How far each frame lies under the last kick's push, 0..1; the tracks scale it by their own amount.
std::vector<float> DuckCurve(size_t frames, const std::vector<double>& kicks) {
  std::vector<float> curve(frames, 0.0f);
  const size_t span = SecondsToFrames(0.6);
  for (double k : kicks) {
    size_t start = SecondsToFrames(k);
    for (size_t i = 0; i < span && start + i < frames; ++i) {
      double since = double(i) / SampleRate;
      // The push has a 4 ms linear attack, then decays with a 90 ms time constant. At 90 ms after
      // a kick, the value is exp(-1), about 0.37.
      curve[start + i] = static_cast<float>(std::exp(-since / 0.09) * std::min(since / 0.004, 1.0));
    }
  }
  return curve;
}

void ApplyDuck(StereoBuffer& buffer, float amount, const std::vector<float>& curve) {
  if (amount <= 0) return;
  for (size_t i = 0; i < buffer.Frames(); ++i) {
    float g = 1 - amount * curve[i];
    buffer.left[i] *= g;
    buffer.right[i] *= g;
  }
}

}  // namespace

StereoBuffer Mix(const Score& score) {
  size_t frames = SecondsToFrames(score.seconds);
  StereoBuffer master(frames), reverbSend(frames), echoSend(frames);
  std::vector<float> duck = DuckCurve(frames, KickTimes(score));
  for (size_t t = 0; t < score.tracks.size(); ++t) {
    const Track& track = score.tracks[t];
    if (track.notes.empty()) continue;
    StereoBuffer bus(frames);
    for (size_t n = 0; n < track.notes.size(); ++n) {
      const Note& note = track.notes[n];
      if (note.time < 0 || note.time >= score.seconds) continue;
      // The seed depends on the score seed, track index and note index. A note's randomness is
      // therefore fixed by its place in the score, not by render order.
      uint64_t seed = score.seed * 1000003ull + t * 7919ull + n * 104729ull;
      bus.MixIn(RenderNote(note, seed), SecondsToFrames(note.time));
    }
    ApplyVolume(bus, track.volume);
    ApplyDuck(bus, track.duck, duck);
    master.MixIn(bus, 0, track.gain);
    if (track.reverb > 0) reverbSend.MixIn(bus, 0, track.gain * track.reverb);
    if (track.echo > 0) echoSend.MixIn(bus, 0, track.gain * track.echo);
  }
  PingPongDelay(echoSend, score.echoSeconds, score.echoFeedback, score.echoToneHz);
  master.MixIn(echoSend, 0);
  // The echo is processed before the reverb, so 30% of the echoes also reach the reverb.
  reverbSend.MixIn(echoSend, 0, 0.3f);
  Reverb reverb(score.reverbRoom, score.reverbDamp);
  reverb.Process(reverbSend);
  master.MixIn(reverbSend, 0);
  ApplyVolume(master, score.masterVolume);
  return master;
}

void Steps(Track& track, Note proto, const Tempo& tempo, double fromBar, int bars, const std::string& pattern) {
  if (pattern.empty()) return;
  // There are 16 steps per bar, each a quarter beat, and the pattern wraps by modulo. For example,
  // "x..." over one bar gives four notes on beats 0 to 3, each at 0.8 times the prototype
  // velocity.
  int total = bars * 16;
  float base = proto.velocity;
  for (int s = 0; s < total; ++s) {
    char c = pattern[s % pattern.size()];
    float v = c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'o' ? 0.55f : 0.0f;
    if (v == 0) continue;
    Note n = proto;
    n.time = tempo.Bar(fromBar) + tempo.Beats(s * 0.25);
    n.velocity = base * v;
    track.notes.push_back(n);
  }
}

void Phrase(Track& track, Note proto, const Tempo& tempo, double fromBeat, std::initializer_list<SeqStep> steps,
            int times, double everyBeats) {
  // Each repeat is shifted by k * everyBeats. With the default of 0, repeats land on top of each
  // other.
  for (int k = 0; k < times; ++k) {
    for (const SeqStep& s : steps) {
      Note n = proto;
      n.time = tempo.Beat(fromBeat + k * everyBeats + s.beat);
      n.length = tempo.Beats(s.length);
      n.pitch = s.pitch;
      track.notes.push_back(n);
    }
  }
}

void Chord(Track& track, Note proto, double time, double length, std::initializer_list<double> pitches) {
  for (double p : pitches) {
    Note n = proto;
    // Time and length are used as seconds, with no tempo conversion, unlike the other builders.
    n.time = time;
    n.length = length;
    n.pitch = p;
    track.notes.push_back(n);
  }
}

void Arpeggio(Track& track, Note proto, const Tempo& tempo, double fromBeat, double beats, double stepBeats,
              const std::vector<double>& pitches, double gate) {
  if (pitches.empty()) return;
  // The epsilon keeps exact ratios from truncating one short. For example, 2 beats at 0.5 steps
  // gives 4 notes, and pitches cycle by index.
  int count = static_cast<int>(beats / stepBeats + 1e-9);
  for (int k = 0; k < count; ++k) {
    Note n = proto;
    n.time = tempo.Beat(fromBeat + k * stepBeats);
    n.length = tempo.Beats(stepBeats * gate);
    n.pitch = pitches[k % pitches.size()];
    track.notes.push_back(n);
  }
}

void Ramp(std::vector<std::pair<double, float>>& points, double from, float fromGain, double to, float toGain) {
  points.emplace_back(from, fromGain);
  points.emplace_back(to, toGain);
  // A stable sort keeps points with equal times in insertion order. A ramp starting where another
  // ends then makes a step at that time.
  std::stable_sort(
      points.begin(), points.end(),
      [](const std::pair<double, float>& a, const std::pair<double, float>& b) { return a.first < b.first; });
}

float GainAt(const std::vector<std::pair<double, float>>& points, double t) {
  if (points.empty()) return 1;
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  // upper_bound finds the first point later than t, and prev is the last point at or before it.
  // With (0, 1) and (4, 0), t = 1 gives 0.75.
  auto next = std::upper_bound(points.begin(), points.end(), t,
                               [](double v, const std::pair<double, float>& p) { return v < p.first; });
  auto prev = next - 1;
  double span = next->first - prev->first;
  double f = span > 0 ? (t - prev->first) / span : 1;
  return static_cast<float>(prev->second + (next->second - prev->second) * f);
}
