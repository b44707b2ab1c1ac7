/*
 * Tests AudioDevice end to end through the SDL dummy, disk and offline paths. The suite writes its
 * sound files into one temporary folder before any test runs. Each fixture test then sets the
 * dummy driver, resets the program clock and starts the device before the test body runs. Tests
 * play streams, samples and songs, capture the mixed stereo output, and measure its frequency,
 * level and tone strength with the audio_fixtures helpers. Reported positions are checked against
 * wall time using Deviation, or against AdvanceFrameClock steps when the clock is stepped.
 */
#include "audio/audio_device.h"
#include "core/clock.h"
#include "tests/audio/audio_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

using namespace audio_fixtures;

namespace {

// Shared by every fixture test: set once in SetUpTestSuite and removed in TearDownTestSuite. It
// stays empty if mkdtemp fails, which the suite asserts against.
std::string folder;

std::string File(const char* name) { return folder + "/" + name; }

class AudioDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = MakeTempFolder("talvora-audio-");
    ASSERT_FALSE(folder.empty());
    // The 7 s tone outlasts the 5 s polling loop of the position test, so that stream never
    // reaches its end while it is measured.
    ASSERT_TRUE(MakeToneMp3(File("tone440.mp3"), 440, 7.0));
    ASSERT_TRUE(MakeToneMp3(File("tone1000.mp3"), 1000, 3.0));
    // Half a second long, so the end and loop tests see it finish or wrap within their sleeps.
    ASSERT_TRUE(MakeToneMp3(File("short.mp3"), 660, 0.5));
    // Mono at 22050 Hz, so playing it at 440 Hz proves both the rate conversion and the
    // mono-to-stereo spread.
    ASSERT_TRUE(MakeToneMp3(File("mono22k.mp3"), 440, 1.0, 0.5, 22050, 1));
    ASSERT_TRUE(WriteTinyXm(File("tiny.xm")));
    // Files with an MP3 name but no MP3 content; the fixed seed 5 makes the noise bytes the same
    // on every run.
    WriteBytes(File("text.mp3"), "This is a text file, not a piece of music.\n");
    std::mt19937 random(5);
    std::string noise(20000, '\0');
    for (char& c : noise) c = char(random());
    WriteBytes(File("noise.mp3"), noise);
    // The first half of a real MP3: still plays what is there.
    std::ifstream whole(File("tone1000.mp3"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // Keeps the first half of the bytes of the 3 s file, so roughly the first 1.5 s of tone
    // remains.
    WriteBytes(File("truncated.mp3"), bytes.substr(0, bytes.size() / 2));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

  void SetUp() override {
    // Must come before Start, since SDL reads SDL_AUDIODRIVER when it opens audio; the fallback
    // test changes this variable and puts it back.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Rate 1 with no fixed step; the later tests use the two arguments as a speed factor and a
    // per-frame step in ms.
    SetClockForTesting(1.0, 0.0);
    ASSERT_TRUE(audio.Start(44100, 16));
  }
  void TearDown() override {
    audio.Close();
    // Undoes a sped-up or stepped clock so it cannot leak into the next test.
    SetClockForTesting(1.0, 0.0);
  }

  // Mixed output over about `ms` milliseconds of wall time.
  std::vector<int16_t> Capture(int ms) {
    // The capture holds only what is mixed during the sleep, so its length depends on wall time
    // and varies a little between runs.
    audio.StartCaptureForTesting();
    SleepMs(ms);
    return audio.TakeCaptureForTesting();
  }

  AudioDevice audio;
};

// Steady clock in fractional milliseconds, so intervals measured with it are not disturbed by
// changes to the system time.
double NowMs() {
  return double(
             std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                 .count()) /
         1000.0;
}

// How far `position` lies outside the wall-time span it could honestly report: `scale` times the time since
// play, measured from before or after the play call and before or after the reading.
double Deviation(double position, double playedBefore, double playedAfter, double readBefore, double readAfter,
                 double scale = 1.0) {
  // Example: play called between 100 and 101 ms, read between 200 and 201 ms gives low 99 and high
  // 101, so a position of 105 deviates by 4. With scale 4 the span becomes 396 to 404.
  double low = scale * (readBefore - playedAfter), high = scale * (readAfter - playedBefore);
  return position < low ? low - position : position > high ? position - high : 0.0;
}

// Requires two things: every reading lies within 30 ms of the honest span, and each reading about
// 16 ms after the last is strictly larger.
TEST_F(AudioDeviceTest, StreamPositionTracksWallTimeSmoothly) {
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  ASSERT_TRUE(stream);
  EXPECT_EQ(audio.StreamTimeMs(stream), 0);  // not played yet
  double playedBefore = NowMs();
  ASSERT_NE(audio.PlayStream(stream), NoChannel);
  double playedAfter = NowMs();
  int previous = -1, stalls = 0;
  double worst = 0.0;
  while (NowMs() - playedBefore < 5000) {
    SleepMs(16);
    double readBefore = NowMs();
    int position = audio.StreamTimeMs(stream);
    worst = std::max(worst, Deviation(position, playedBefore, playedAfter, readBefore, NowMs()));
    // Counts each poll where the position failed to rise above the previous reading.
    if (position <= previous) ++stalls;
    previous = position;
  }
  EXPECT_LE(worst, 30.0);
  EXPECT_EQ(stalls, 0) << "a 60 Hz reader must see the position move every frame";
}

TEST_F(AudioDeviceTest, MixedToneHasItsFrequencyAndTheChannelVolumeSetsItsLevel) {
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  int channel = audio.PlayStream(stream);
  ASSERT_NE(channel, NoChannel);
  // Waits so the capture begins after the stream is already sounding.
  SleepMs(200);
  std::vector<int16_t> full = Capture(500);
  // 2 * 4410 samples is 4410 stereo frames, or 0.1 s at 44100 Hz; a 500 ms capture must hold at
  // least that much.
  ASSERT_GT(full.size(), 2u * 4410);
  EXPECT_NEAR(ZeroCrossingHz(full), 440.0, 3.0);
  double fullRms = Rms(full);
  double fileRms = ReferenceRms(File("tone440.mp3"));
  // An amplitude 0.5 sine should measure near 0.354 * 32768, about 11585. The guard keeps a failed
  // reference decode, which returns 0, from making the comparison meaningless.
  ASSERT_GT(fileRms, 1000.0);
  EXPECT_NEAR(fullRms, fileRms, 0.01 * fileRms) << "full volume plays the file at its own level";
  // The right channel must carry the same level as the left within 2%.
  EXPECT_NEAR(Rms(full, 1), fullRms, 0.02 * fullRms);

  const struct {
    int volume;
    double expectedRatio;
  } levels[] = {{128, 128.0 / 255}, {32, 32.0 / 255}, {0, 0.0}};
  for (const auto& level : levels) {
    audio.SetChannelVolume(channel, level.volume);
    std::vector<int16_t> quieter = Capture(300);
    EXPECT_NEAR(Rms(quieter) / fullRms, level.expectedRatio, 0.02) << "volume " << level.volume;
  }
}

TEST_F(AudioDeviceTest, StreamPlayedToItsEndFallsSilentButItsPositionKeepsRising) {
  StreamHandle stream = audio.OpenStream(File("short.mp3"), StreamMode::PlayOnce);
  audio.PlayStream(stream);
  // 900 ms is past the 0.5 s file, so a position of at least 850 shows time is counted beyond the
  // data.
  SleepMs(900);
  int first = audio.StreamTimeMs(stream);
  EXPECT_GE(first, 850);
  std::vector<int16_t> after = Capture(300);
  EXPECT_LT(Rms(after), 1.0) << "nothing plays past the end";
  // After a 300 ms capture the position must have risen at least another 250 ms even though
  // nothing sounds.
  EXPECT_GE(audio.StreamTimeMs(stream), first + 250);
}

TEST_F(AudioDeviceTest, LoopingStreamStartsOverWhilePositionKeepsRising) {
  StreamHandle stream = audio.OpenStream(File("short.mp3"), StreamMode::Loop);
  audio.PlayStream(stream);
  // The capture adds about 400 ms, so the stream has run roughly 1700 ms by the check; the 1650
  // bound allows 50 ms of slack.
  SleepMs(1300);  // more than two passes of the half-second file
  std::vector<int16_t> later = Capture(400);
  EXPECT_GT(ToneStrength(later, 660), 0.05) << "the loop keeps sounding";
  EXPECT_GE(audio.StreamTimeMs(stream), 1650);
}

TEST_F(AudioDeviceTest, TwoStreamsPlayAtOnce) {
  StreamHandle low = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  StreamHandle high = audio.OpenStream(File("tone1000.mp3"), StreamMode::PlayOnce);
  int lowChannel = audio.PlayStream(low);
  SleepMs(300);
  int highChannel = audio.PlayStream(high);
  EXPECT_NE(lowChannel, highChannel);
  SleepMs(150);
  std::vector<int16_t> both = Capture(400);
  EXPECT_GT(ToneStrength(both, 440), 0.08);
  EXPECT_GT(ToneStrength(both, 1000), 0.08);
  // 700 Hz lies between the two tones; a weak response there shows the mix holds only those two
  // tones.
  EXPECT_LT(ToneStrength(both, 700), 0.01);
  // The low stream started 300 ms earlier, so its position must lead the high one by at least 250
  // ms.
  EXPECT_GE(audio.StreamTimeMs(low) - audio.StreamTimeMs(high), 250);

  audio.StopStream(low);
  SleepMs(100);
  std::vector<int16_t> one = Capture(300);
  EXPECT_LT(ToneStrength(one, 440), 0.01);
  EXPECT_GT(ToneStrength(one, 1000), 0.08);
}

TEST_F(AudioDeviceTest, StopFreezesThePositionAndPlayStartsOverFromZero) {
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  audio.PlayStream(stream);
  SleepMs(400);
  audio.StopStream(stream);
  int stopped = audio.StreamTimeMs(stream);
  // 400 ms of play less 20 ms of slack.
  EXPECT_GE(stopped, 380);
  SleepMs(200);
  EXPECT_EQ(audio.StreamTimeMs(stream), stopped);

  audio.PlayStream(stream);
  // Replaying resets the position, so it must be near zero right away.
  EXPECT_LT(audio.StreamTimeMs(stream), 20);
  // Playing a stream that already plays starts it over as well.
  SleepMs(300);
  audio.PlayStream(stream);
  EXPECT_LT(audio.StreamTimeMs(stream), 20);
  SleepMs(150);
  EXPECT_GT(ToneStrength(Capture(300), 440), 0.1);
}

TEST_F(AudioDeviceTest, MonoFileAtAnotherRateIsConverted) {
  StreamHandle stream = audio.OpenStream(File("mono22k.mp3"), StreamMode::PlayOnce);
  ASSERT_TRUE(stream);
  audio.PlayStream(stream);
  SleepMs(150);
  std::vector<int16_t> mixed = Capture(400);
  // A wrong rate conversion would shift the 440 Hz tone, for example doubling or halving it.
  EXPECT_NEAR(ZeroCrossingHz(mixed), 440.0, 3.0);
  // Both channels must match because the mono source feeds each of them; the +1 keeps the bound
  // meaningful if the level were zero.
  EXPECT_NEAR(Rms(mixed, 1), Rms(mixed, 0), 0.02 * Rms(mixed, 0) + 1);
}

TEST_F(AudioDeviceTest, PositionsFollowTheProgramClockWhenItIsSpedUpOrStepped) {
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  SongHandle song = audio.LoadSong(File("tiny.xm"));

  // Speed factor 4: the 250 ms sleep should give a position near 1000 ms, and the check requires
  // at least 900.
  SetClockForTesting(4.0, 0.0);
  double playedBefore = NowMs();
  audio.PlayStream(stream);
  audio.PlaySong(song);
  double playedAfter = NowMs();
  SleepMs(250);
  double readBefore = NowMs();
  int streamTime = audio.StreamTimeMs(stream), songTime = audio.SongTimeMs(song);
  double readAfter = NowMs();
  EXPECT_GE(streamTime, 900);
  // The span is scaled by 4 to match the clock, with a 2 ms tolerance.
  EXPECT_LE(Deviation(streamTime, playedBefore, playedAfter, readBefore, readAfter, 4.0), 2.0);
  EXPECT_LE(Deviation(songTime, playedBefore, playedAfter, readBefore, readAfter, 4.0), 2.0);

  // Replaying under the stepped clock restarts both positions at 0, and they must stay there until
  // the next step.
  SetClockForTesting(1.0, 40.0);  // fixed step: 40 ms per frame, standing still within a frame
  audio.PlayStream(stream);
  audio.PlaySong(song);
  SleepMs(100);
  EXPECT_EQ(audio.StreamTimeMs(stream), 0);
  for (int frame = 1; frame <= 5; ++frame) {
    AdvanceFrameClock();
    // Each AdvanceFrameClock adds exactly 40 ms to both the stream and the song.
    EXPECT_EQ(audio.StreamTimeMs(stream), 40 * frame);
    EXPECT_EQ(audio.SongTimeMs(song), 40 * frame);
  }
}

TEST_F(AudioDeviceTest, SamplePlaysOnceOnAFreeChannelAndFreesIt) {
  SampleHandle sample = audio.LoadSample(File("short.mp3"));
  ASSERT_TRUE(sample);
  int channel = audio.PlaySample(sample);
  ASSERT_NE(channel, NoChannel);
  std::vector<int16_t> during = Capture(300);
  EXPECT_GT(ToneStrength(during, 660), 0.05);
  SleepMs(500);
  // 300 ms plus 500 ms is past the 0.5 s sample, so its channel is silent again.
  EXPECT_LT(Rms(Capture(200)), 1.0);

  // Sixteen voices: the seventeenth effect finds none, but music takes the oldest effect's channel.
  std::vector<int> channels;
  // Sixteen plays fill every voice; none of them may fail.
  for (int i = 0; i < 16; ++i) channels.push_back(audio.PlaySample(sample));
  EXPECT_EQ(std::count(channels.begin(), channels.end(), NoChannel), 0);
  EXPECT_EQ(audio.PlaySample(sample), NoChannel);
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  // The stream takes the channel of the oldest effect, which is channels[0].
  EXPECT_EQ(audio.PlayStream(stream), channels[0]);
  // Once the effects have run out, their channels are free again.
  SleepMs(900);
  // After 900 ms the 0.5 s effects have ended, so a channel is free again.
  EXPECT_NE(audio.PlaySample(sample), NoChannel);
}

TEST_F(AudioDeviceTest, SongPlaysItsTimeAdvancesAndItsVolumeScalesTheOutput) {
  SongHandle song = audio.LoadSong(File("tiny.xm"));
  ASSERT_TRUE(song);
  EXPECT_EQ(audio.SongTimeMs(song), 0);
  double playedBefore = NowMs();
  audio.PlaySong(song);
  double playedAfter = NowMs();
  SleepMs(300);
  double readBefore = NowMs();
  int time = audio.SongTimeMs(song);
  EXPECT_GE(time, 300);
  // The song position follows wall time within 2 ms, like a stream.
  EXPECT_LE(Deviation(time, playedBefore, playedAfter, readBefore, NowMs()), 2.0);
  std::vector<int16_t> full = Capture(400);
  double fullRms = Rms(full);
  EXPECT_GT(fullRms, 500.0);
  // 16726 / 32 is about 522.7 Hz.
  EXPECT_NEAR(ZeroCrossingHz(full), 16726.0 / 32, 10.0);  // C-5 on a 32-step loop

  const struct {
    int volume;
    double expectedRatio;
  } levels[] = {{64, 0.5}, {0, 0.0}};
  for (const auto& level : levels) {
    audio.SetSongVolume(song, level.volume);
    EXPECT_NEAR(Rms(Capture(300)) / fullRms, level.expectedRatio, 0.03) << "volume " << level.volume;
  }

  audio.SetSongVolume(song, 128);
  audio.StopSong(song);
  int stopped = audio.SongTimeMs(song);
  SleepMs(100);
  EXPECT_LT(Rms(Capture(200)), 1.0);
  // Stopping freezes the song position.
  EXPECT_EQ(audio.SongTimeMs(song), stopped);

  audio.FreeSong(song);
  // A freed song reports 0, like an absent one.
  EXPECT_EQ(audio.SongTimeMs(song), 0);
  audio.PlaySong(song);  // a freed song is gone: nothing plays
  EXPECT_LT(Rms(Capture(200)), 1.0);
}

TEST_F(AudioDeviceTest, SongStartsOverAtItsEnd) {
  SongHandle song = audio.LoadSong(File("tiny.xm"));
  audio.PlaySong(song);
  SleepMs(2500);  // the module lasts 0.96 s
  EXPECT_GT(Rms(Capture(300)), 500.0);
  // 2500 ms of sleep plus the 300 ms capture, minus 100 ms of slack; the position keeps rising
  // across wraps.
  EXPECT_GE(audio.SongTimeMs(song), 2700);
}

TEST_F(AudioDeviceTest, BadFilesAndAbsentHandlesGiveNoneQuietly) {
  // Every failure path in this test must print nothing; this is checked at the end.
  testing::internal::CaptureStderr();
  for (const char* name : {"missing.mp3", "text.mp3", "noise.mp3"}) {
    EXPECT_FALSE(audio.OpenStream(File(name), StreamMode::PlayOnce)) << name;
    EXPECT_FALSE(audio.LoadSample(File(name))) << name;
    EXPECT_FALSE(audio.LoadSong(File(name))) << name;
  }
  // An MP3 is not a module, so LoadSong rejects it.
  EXPECT_FALSE(audio.LoadSong(File("tone440.mp3")));

  StreamHandle noStream;
  SampleHandle noSample;
  SongHandle noSong;
  EXPECT_EQ(audio.PlayStream(noStream), NoChannel);
  EXPECT_EQ(audio.StreamTimeMs(noStream), 0);
  audio.StopStream(noStream);
  audio.CloseStream(noStream);
  EXPECT_EQ(audio.PlaySample(noSample), NoChannel);
  audio.SetChannelVolume(NoChannel, 200);
  // A channel number outside the voices must be ignored.
  audio.SetChannelVolume(99, 200);
  audio.PlaySong(noSong);
  EXPECT_EQ(audio.SongTimeMs(noSong), 0);
  audio.SetSongVolume(noSong, 64);
  audio.StopSong(noSong);
  audio.FreeSong(noSong);

  // A closed stream is absent too; closing it twice does nothing.
  StreamHandle stream = audio.OpenStream(File("tone440.mp3"), StreamMode::PlayOnce);
  audio.PlayStream(stream);
  audio.CloseStream(stream);
  audio.CloseStream(stream);
  EXPECT_EQ(audio.PlayStream(stream), NoChannel);
  EXPECT_EQ(audio.StreamTimeMs(stream), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Even after all these calls, the mix must stay silent.
  EXPECT_LT(Rms(Capture(200)), 1.0) << "nothing plays: no noise";
}

TEST_F(AudioDeviceTest, TruncatedFilePlaysWhatItHolds) {
  StreamHandle stream = audio.OpenStream(File("truncated.mp3"), StreamMode::PlayOnce);
  ASSERT_TRUE(stream);
  audio.PlayStream(stream);
  SleepMs(100);
  EXPECT_GT(ToneStrength(Capture(300), 1000), 0.08);
  SleepMs(2000);
  EXPECT_LT(Rms(Capture(200)), 1.0);
  // The position keeps rising past the end of the truncated data, about 2400 ms after play.
  EXPECT_GE(audio.StreamTimeMs(stream), 2400);
}

// An unknown driver name makes Start fall back to the dummy driver and write a note to stderr.
// Start fails only when the fallback driver is also unknown.
TEST(AudioDeviceStart, FallsBackToTheDummyDriverAndFailsOnlyWhenThatFailsToo) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    AudioDevice audio;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(audio.Start(44100, 16));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "the fallback is noted";
    EXPECT_EQ(audio.DriverName(), "dummy");
  }
  // The fallback name is shared by every later AudioDevice, so it is reset to dummy below,
  // together with the environment variable.
  AudioDevice::SetFallbackDriverForTesting("no-such-fallback");
  {
    AudioDevice audio;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.Start(44100, 16));
    testing::internal::GetCapturedStderr();
    // A failed Start leaves the device unstarted.
    EXPECT_FALSE(audio.Started());
  }
  AudioDevice::SetFallbackDriverForTesting("dummy");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Benchmark mode never starts the component; scenes still call it without checking.
TEST(AudioDeviceOffline, MixesOnlyWhenAskedAndNeverWaitsForDecoding) {
  const std::string dir = MakeTempFolder("talvora-offline-");
  ASSERT_TRUE(MakeToneMp3(dir + "/tone.mp3", 440, 3.0));
  ASSERT_TRUE(MakeToneMp3(dir + "/blip.mp3", 1000, 0.3));
  // Stepped clock at 40 ms per frame, so positions move only with AdvanceFrameClock.
  SetClockForTesting(1.0, 40.0);
  AudioDevice audio;
  ASSERT_TRUE(audio.StartOffline(44100, 16));
  EXPECT_EQ(audio.DriverName(), "offline");
  StreamHandle stream = audio.OpenStream(dir + "/tone.mp3", StreamMode::PlayOnce);
  SampleHandle blip = audio.LoadSample(dir + "/blip.mp3");
  audio.PlayStream(stream);
  SleepMs(200);  // no thread decodes meanwhile, and nothing plays: the time stands with the program clock
  // No thread mixes in offline mode, so the position moves with the frame clock and not with the
  // sleep.
  EXPECT_EQ(audio.StreamTimeMs(stream), 0);
  AdvanceFrameClock();
  EXPECT_EQ(audio.StreamTimeMs(stream), 40);

  // Two seconds at once, more than a stream decodes ahead: the tone runs through without a gap.
  std::vector<int16_t> mixed(44100 * 2 * 2);
  // The count is in frames: 88200 frames is 2 s, which fills the buffer of 88200 * 2 stereo
  // samples.
  audio.MixOffline(mixed.data(), 44100 * 2);
  // Checks each 0.1 s slice of 4410 frames (8820 samples). The 0.5 amplitude tone measures around
  // 11585 RMS, so 3000 catches gaps without being tight.
  for (size_t from = 0; from + 4410 * 2 <= mixed.size(); from += 4410 * 2) {
    std::vector<int16_t> tenth(mixed.begin() + long(from), mixed.begin() + long(from + 4410 * 2));
    EXPECT_GT(Rms(tenth), 3000.0) << "silent tenth of a second at " << from / 2;
  }
  // An effect loaded and played just now sounds from the very next frame mixed.
  audio.StopStream(stream);
  // Any channel number of zero or more counts as success.
  EXPECT_GE(audio.PlaySample(blip), 0);
  std::vector<int16_t> next(4410 * 2);
  // 4410 frames, or 0.1 s, fills the 8820-sample buffer.
  audio.MixOffline(next.data(), 4410);
  EXPECT_GT(ToneStrength(next, 1000.0), 0.1);
  audio.Close();
  SetClockForTesting(1.0, 0.0);
  std::filesystem::remove_all(dir);
}

// Before Start, loads return none, plays return NoChannel, times return 0, and the other calls do
// nothing.
TEST(AudioDeviceStart, EveryCallBeforeStartDoesNothing) {
  std::string dir = MakeTempFolder("talvora-audio-unstarted-");
  ASSERT_TRUE(MakeToneMp3(dir + "/tone.mp3", 440, 0.3));
  ASSERT_TRUE(WriteTinyXm(dir + "/tiny.xm"));
  AudioDevice audio;
  EXPECT_FALSE(audio.OpenStream(dir + "/tone.mp3", StreamMode::Loop));
  EXPECT_FALSE(audio.LoadSample(dir + "/tone.mp3"));
  EXPECT_FALSE(audio.LoadSong(dir + "/tiny.xm"));
  EXPECT_EQ(audio.PlayStream(StreamHandle{1}), NoChannel);
  EXPECT_EQ(audio.StreamTimeMs(StreamHandle{1}), 0);
  EXPECT_EQ(audio.PlaySample(SampleHandle{1}), NoChannel);
  EXPECT_EQ(audio.SongTimeMs(SongHandle{1}), 0);
  audio.SetChannelVolume(0, 10);
  audio.StopStream(StreamHandle{1});
  audio.CloseStream(StreamHandle{1});
  audio.FreeSong(SongHandle{1});
  audio.Close();
  // Nothing was ever mixed, so the capture is empty.
  EXPECT_TRUE(audio.TakeCaptureForTesting().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A device with a playback clock of its own (SDL's file-writing driver stands in for a sound card): the
// position is what the mixer has consumed since play, not wall time.
TEST(AudioDeviceStart, OnADeviceWithItsOwnClockThePositionFollowsWhatWasMixed) {
  std::string dir = MakeTempFolder("talvora-audio-disk-");
  ASSERT_TRUE(MakeToneMp3(dir + "/tone.mp3", 440, 3.0));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  // SDL's disk driver writes the mixed output to this file and paces itself with its own timing
  // rather than a sound card.
  setenv("SDL_DISKAUDIOFILE", (dir + "/out.raw").c_str(), 1);
  SetClockForTesting(1.0, 0.0);
  AudioDevice audio;
  ASSERT_TRUE(audio.Start(44100, 16));
  ASSERT_EQ(audio.DriverName(), "disk");
  StreamHandle stream = audio.OpenStream(dir + "/tone.mp3", StreamMode::PlayOnce);
  SleepMs(100);
  // The capture starts before play, so any buffer mixed before the stream began lies ahead of the
  // tone onset.
  audio.StartCaptureForTesting();
  audio.PlayStream(stream);
  SleepMs(700);
  audio.StopStream(stream);
  std::vector<int16_t> mixed = audio.TakeCaptureForTesting();
  int position = audio.StreamTimeMs(stream);
  audio.Close();
  // The stream's part of the capture begins where the tone does (the capture may start a buffer earlier).
  size_t onset = 0;
  while (onset < mixed.size() / 2 && std::abs(mixed[onset * 2]) < 200) ++onset;
  // Example: 30870 frames after the onset is 30870 * 1000 / 44100, or 700 ms.
  double streamMixedMs = double(mixed.size() / 2 - onset) * 1000.0 / 44100;
  // The position lies within the last buffer the mixer handed over (1024 frames, 23.2 ms).
  EXPECT_LE(position, streamMixedMs + 1.0);
  // The lower bound allows one 1024-frame buffer (23.2 ms) plus 1 ms.
  EXPECT_GE(position, streamMixedMs - 23.3 - 1.0);
  EXPECT_GT(position, 300);
  // Restores the dummy driver for the tests that follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
