// Prints one line per song that a later scene's song plays over: the file and where, in seconds of the
// file, its last scene ends in the demo. Beyond that point nothing of the song should still be heard.
// INTRO's song is left out (LOGO fades its stream to nothing) and so is OUTRO's (the demo ends with it).
#include <cstdio>

#include "scenes/scene_timing.h"

int main() {
  using namespace SceneTiming;
  struct SongEnd {
    const char* file;
    double ms;
  };
  const SongEnd songs[] = {
      {"ingame.mp3", IngameSongNeedMs},     {"trpintsp.mp3", TrpintspSongNeedMs}, {"fall.mp3", FallSongNeedMs},
      {"lasersho.mp3", LasershoSongNeedMs}, {"endcred.mp3", EndcredSongNeedMs},
  };
  for (const SongEnd& song : songs) std::printf("%s %.3f\n", song.file, song.ms / 1000);
  return 0;
}
