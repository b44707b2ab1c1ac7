#pragma once
// Final levels: songs are brought to one loudness and then limited below a peak ceiling, so that they sound
// equally loud side by side and never clip, even after MP3 encoding adds its small overshoots.
#include "tools/forge/sound/audio_buffer.h"

inline constexpr double SongLoudnessDb = -16.0;  // gated RMS, dBFS
inline constexpr double PeakCeilingDb = -2.0;    // leaves room for the encoder's overshoot

// The encoder drops everything above about 16 kHz at our bit rate; removing it ourselves first means the
// limiter sees the peaks the decoder will produce (cutting the top off sharp transients makes them ring
// higher, which otherwise happens after our last look at the level).
inline constexpr double EncoderBandHz = 15000.0;
void BandLimit(StereoBuffer& audio, double cutoffHz);

// Gated RMS in dBFS: 400 ms blocks, ignoring near-silence and blocks far below the song's average, so
// quiet intros and tails do not pull the figure down.
double GatedLoudnessDb(const StereoBuffer& audio);

// Gain to the loudness target, then peak limiting to the ceiling (repeated once, since limiting lowers
// the loudness a little).
void MasterSong(StereoBuffer& audio);

// Effects keep their own dynamics: their peak goes to the ceiling.
void MasterEffect(StereoBuffer& audio);

// Look-ahead limiter: the gain starts falling a few ms before a peak, so it never clicks.
void LimitPeaks(StereoBuffer& audio, double ceilingDb);

// Short fades at both ends, so a file never starts or stops on a step.
void FadeEdges(StereoBuffer& audio, double inSeconds, double outSeconds);
