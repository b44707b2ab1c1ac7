/*
 * Lists every sound file with a deferred function that renders its bytes. Songs are mixed, faded
 * at the edges, mastered and encoded; effects go through their own fade and mastering; blank.mp3
 * is encoded silence; init.xm comes from the loading tune. Nothing heavy runs until a file's make
 * function is called.
 */
#include "tools/forge/sound/sound_catalog.h"

#include "tools/forge/sound/effects.h"
#include "tools/forge/sound/loading_tune.h"
#include "tools/forge/sound/mastering.h"
#include "tools/forge/sound/mp3_encoder.h"
#include "tools/forge/sound/songs.h"

namespace {

SoundFile Song(const std::string& name, Score (*compose)()) {
  // The song is composed once here only to read its length, which becomes its cost. The lambda
  // composes it again when rendered, so no Score is kept.
  Score probe = compose();
  double seconds = probe.seconds;
  return {name, seconds, [compose] {
            StereoBuffer audio = Mix(compose());
            FadeEdges(audio, 0.002, 0.05);
            MasterSong(audio);
            return EncodeMp3(audio, SongKbps);
          }};
}

}  // namespace

std::vector<SoundFile> SoundCatalog() {
  std::vector<SoundFile> files = {
      Song("intro.mp3", IntroSong), Song("ingame.mp3", IngameSong),     Song("trpintsp.mp3", TrpintspSong),
      Song("fall.mp3", FallSong),   Song("lasersho.mp3", LasershoSong), Song("endcred.mp3", EndcredSong),
      Song("outro.mp3", OutroSong),
  };
  // Fixed costs rank these below songs of more than a few seconds: blank 1, init.xm 2 and each
  // effect 3.
  files.push_back(
      {"blank.mp3", 1, [] { return EncodeMp3(StereoBuffer(SecondsToFrames(SilentLoopSeconds)), SilenceKbps); }});
  for (const EffectRecipe& effect : EffectRecipes()) {
    auto render = effect.render;
    files.push_back({effect.name + ".mp3", 3, [render] {
                       StereoBuffer audio = render();
                       FadeEdges(audio, 0.001, 0.02);
                       MasterEffect(audio);
                       return EncodeMp3(audio, EffectKbps);
                     }});
  }
  files.push_back({"init.xm", 2, [] { return LoadingTuneXm(); }});
  return files;
}
