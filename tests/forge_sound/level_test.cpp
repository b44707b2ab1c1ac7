// Every sound file the program names exists and decodes; nothing clips; the songs share one loudness; the
// effects are loud and short; the silent loop is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/forge_sound/decoded_audio.h"
#include "tools/forge/sound/mastering.h"

namespace {

// The songs, which share one loudness target; the effects follow with their own limits.
const char* const SongFiles[] = {"intro.mp3",    "ingame.mp3",  "trpintsp.mp3", "fall.mp3",
                                 "lasersho.mp3", "endcred.mp3", "outro.mp3"};
const char* const EffectFiles[] = {"fxblam.mp3", "woosh.mp3",   "woosh1.mp3", "sweep.mp3", "bang.mp3", "bangrev.mp3",
                                   "pby.mp3",    "iceroom.mp3", "jet.mp3",    "th1.mp3",   "th2.mp3",  "xp1.mp3",
                                   "xp2.mp3",    "xp3.mp3",     "xp4.mp3",    "xp5.mp3",   "crash.mp3"};

// Peak in dBFS, floored at 1e-9 so silence gives -180 dB instead of the log of zero.
double PeakDb(const StereoBuffer& b) { return 20 * std::log10(std::max(b.Peak(), 1e-9f)); }

TEST(SoundFiles, EveryNamedFileExists) {
  std::vector<std::string> names(std::begin(SongFiles), std::end(SongFiles));
  names.insert(names.end(), std::begin(EffectFiles), std::end(EffectFiles));
  // These two are only checked to exist and be non-empty.
  names.push_back("blank.mp3");
  names.push_back("init.xm");
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::is_regular_file(SoundPath(name))) << name;
    EXPECT_GT(std::filesystem::file_size(SoundPath(name)), 0u) << name;
  }
}

TEST(Levels, SongsNeverClipAndShareOneLoudness) {
  for (const char* file : SongFiles) {
    DecodedAudio d = DecodeMp3(SoundPath(file));
    ASSERT_TRUE(d.ok) << file;
    EXPECT_LT(PeakDb(d.audio), -0.5) << file;
    // Gated loudness within 1.5 dB of the shared song target.
    EXPECT_NEAR(GatedLoudnessDb(d.audio), SongLoudnessDb, 1.5) << file;
  }
}

TEST(Levels, EffectsArePunchyShortAndNeverClip) {
  for (const char* file : EffectFiles) {
    DecodedAudio d = DecodeMp3(SoundPath(file));
    ASSERT_TRUE(d.ok) << file;
    EXPECT_EQ(d.rate, 44100) << file;
    EXPECT_LT(PeakDb(d.audio), -0.5) << file;
    // A peak between -4 and -0.5 dBFS: loud, but not clipping.
    EXPECT_GT(PeakDb(d.audio), -4.0) << file;
    EXPECT_GT(d.Seconds(), 0.5) << file;
    EXPECT_LT(d.Seconds(), 10.0) << file;
  }
}

TEST(Levels, BlankIsAShortSilentLoop) {
  DecodedAudio d = DecodeMp3(SoundPath("blank.mp3"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rate, 44100);
  EXPECT_GT(d.Seconds(), 0.5);
  EXPECT_LT(d.Seconds(), 5.0);
  EXPECT_EQ(d.audio.Peak(), 0.0f);
}

// Loudness of 50 ms blocks, for comparing the shapes of two sounds.
std::vector<double> Envelope(const StereoBuffer& b) {
  // 2205 frames is 50 ms at 44100 Hz. A trailing partial block is dropped. Each value is the RMS
  // of both channels together.
  const size_t block = 2205;
  std::vector<double> e;
  for (size_t at = 0; at + block <= b.Frames(); at += block) {
    double sum = 0;
    for (size_t i = at; i < at + block; ++i) sum += b.left[i] * b.left[i] + b.right[i] * b.right[i];
    e.push_back(std::sqrt(sum / block));
  }
  return e;
}

TEST(Levels, BangReversedIsTheBangBackwards) {
  DecodedAudio bang = DecodeMp3(SoundPath("bang.mp3")), rev = DecodeMp3(SoundPath("bangrev.mp3"));
  ASSERT_TRUE(bang.ok && rev.ok);
  ASSERT_EQ(bang.audio.Frames(), rev.audio.Frames());
  std::vector<double> a = Envelope(bang.audio), b = Envelope(rev.audio);
  // Reversing the envelope of the reversed sound lines it up with the bang. The cosine similarity
  // below is then near 1 when their shapes agree; since envelopes are never negative, it cannot go
  // below 0.
  std::reverse(b.begin(), b.end());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  EXPECT_GT(ab / std::sqrt(aa * bb), 0.95);
  // And it is not the same sound forwards: the bang starts loud, its reverse ends loud.
  EXPECT_GT(a.front(), a.back());
  // Frame counts are equal, so a reversed copy must rise where the bang falls.
  EXPECT_GT(Envelope(rev.audio).back(), Envelope(rev.audio).front());
}

}  // namespace
