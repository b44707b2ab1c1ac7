#include "audio/audio_stream.h"
#include "tests/audio/audio_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace audio_fixtures;

namespace {

// The stream as the mixer sees it, driven by hand: no output device, no decoding thread.
class AudioStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = MakeTempFolder("talvora-audio-stream-");
    // Half a second at 440 Hz, then half a second at 1000 Hz: where the sound is shows in its pitch.
    std::string command = "cd '" + folder +
                          "' && sox -n -r 44100 -c 2 -b 16 a.wav synth 0.5 sine 440 vol 0.5"
                          " && sox -n -r 44100 -c 2 -b 16 b.wav synth 0.5 sine 1000 vol 0.5"
                          " && sox a.wav b.wav two.wav && lame --quiet -b 128 two.wav two.mp3";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

  std::unique_ptr<AudioStream> Open(bool loop) {
    auto decoder = std::make_unique<Mp3Decoder>();
    EXPECT_TRUE(decoder->Open(folder + "/two.mp3", 44100));
    return std::make_unique<AudioStream>(std::move(decoder), loop, 44100);
  }
  static std::vector<int16_t> Read(AudioStream& stream, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    stream.Read(out.data(), frames);
    return out;
  }

  static std::string folder;
};
std::string AudioStreamTest::folder;

TEST_F(AudioStreamTest, FramesConsumedBeforeTheyWereDecodedAreSkippedSoTheSoundKeepsItsPlace) {
  auto stream = Open(false);
  std::vector<int16_t> early = Read(*stream, 26460);  // 0.6 s before anything was decoded
  EXPECT_EQ(Rms(early), 0.0);
  stream->DecodeAhead();
  std::vector<int16_t> now = Read(*stream, 8820);  // 0.6 s .. 0.8 s: the second tone
  EXPECT_GT(ToneStrength(now, 1000), 0.1);
  EXPECT_LT(ToneStrength(now, 440), 0.01);
}

TEST_F(AudioStreamTest, PlayOnceEndsInSilenceLoopStartsOverAndRewindGoesBackToTheStart) {
  auto once = Open(false);
  auto loop = Open(true);
  for (int pass = 0; pass < 3; ++pass) {  // the ring holds one second: refill between reads
    once->DecodeAhead();
    loop->DecodeAhead();
    Read(*once, 22050);
    Read(*loop, 22050);
  }
  // 1.5 s in: the once stream is over; the loop is in its second pass, in the second tone again.
  once->DecodeAhead();
  loop->DecodeAhead();
  EXPECT_EQ(Rms(Read(*once, 4410)), 0.0);
  std::vector<int16_t> looped = Read(*loop, 8820);
  EXPECT_GT(ToneStrength(looped, 1000), 0.1);

  once->Rewind();
  once->DecodeAhead();
  std::vector<int16_t> start = Read(*once, 8820);
  EXPECT_GT(ToneStrength(start, 440), 0.1);
  EXPECT_LT(ToneStrength(start, 1000), 0.01);
}

}  // namespace
