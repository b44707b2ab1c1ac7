#include "audio/audio_handles.h"
#include "tests/audio/audio_fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace audio_fixtures;

namespace {

// The program-wide handles through a whole run's life: start, silent stream, effects, scene release, exit.
// Data paths are relative to the working directory (the install folder), so the test works in its own.
TEST(AudioHandles, StartSilentStreamEffectsReleaseAndExit) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string install = MakeTempFolder("talvora-audio-install-");
  std::filesystem::create_directory(install + "/Data");
  ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + install + "/blank.wav' trim 0 1 && lame --quiet '" + install +
                         "/blank.wav' '" + install + "/Data/blank.mp3'")
                            .c_str()),
            0);
  for (const char* name : {"fxblam", "pby", "th2"})
    ASSERT_TRUE(MakeToneMp3(install + "/Data/" + name + ".mp3", 500, 0.3));
  ASSERT_TRUE(MakeToneMp3(install + "/Data/crypt.mp3", 440, 2.0));
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(install);

  ASSERT_TRUE(StartAudioSystem());
  EXPECT_EQ(CurrentMusicChannel, NoChannel);

  OpenSilentStream();
  ASSERT_TRUE(CurrentStream);
  Audio.PlayStream(CurrentStream);
  Audio.StartCaptureForTesting();
  SleepMs(1500);  // past the end of the one-second silent file: it loops, and the clock keeps going
  EXPECT_GE(Audio.StreamTimeMs(CurrentStream), 1400);
  std::vector<int16_t> silence = Audio.TakeCaptureForTesting();
  EXPECT_GT(silence.size(), 2u * 44100);
  EXPECT_LT(Rms(silence), 1.0);

  LoadEffectSamples();
  for (int i = 0; i < EffectSampleCount; ++i) {
    bool present = i == FxBlamSample || i == PbySample || i == Th2Sample;
    EXPECT_EQ(bool(EffectSample[i]), present) << EffectSampleFile[i];
  }
  EXPECT_NE(Audio.PlaySample(EffectSample[PbySample]), NoChannel);
  EXPECT_EQ(Audio.PlaySample(EffectSample[JetSample]), NoChannel);

  // A scene with music of its own: the silent stream goes to its slot, its own becomes the current one.
  SceneStreamSlot[CryptStreamSlot] = CurrentStream;
  CurrentStream = Audio.OpenStream("data\\crypt.mp3", StreamMode::PlayOnce);
  ASSERT_TRUE(CurrentStream);
  CurrentMusicChannel = Audio.PlayStream(CurrentStream);
  SleepMs(200);

  // Releasing a scene stops the current stream but keeps every handle.
  StreamHandle crypt = CurrentStream, silent = SceneStreamSlot[CryptStreamSlot];
  ReleaseSceneStreams(false);
  int stoppedAt = Audio.StreamTimeMs(crypt);
  SleepMs(100);
  EXPECT_EQ(Audio.StreamTimeMs(crypt), stoppedAt);
  EXPECT_EQ(CurrentStream, crypt);

  // With closing, the current stream and every slot are closed and set to none.
  ReleaseSceneStreams(true);
  EXPECT_FALSE(CurrentStream);
  for (StreamHandle slot : SceneStreamSlot) EXPECT_FALSE(slot);
  EXPECT_EQ(Audio.PlayStream(crypt), NoChannel);
  EXPECT_EQ(Audio.PlayStream(silent), NoChannel);
  ReleaseSceneStreams(true);  // again, with nothing left: harmless

  CloseAudioSystem();
  EXPECT_FALSE(Audio.Started());
  EXPECT_EQ(CurrentMusicChannel, NoChannel);
  for (SampleHandle sample : EffectSample) EXPECT_FALSE(sample);
  OpenSilentStream();  // after exit, as in benchmark mode: nothing is opened
  EXPECT_FALSE(CurrentStream);

  std::filesystem::current_path(previous);
  std::filesystem::remove_all(install);
}

}  // namespace
