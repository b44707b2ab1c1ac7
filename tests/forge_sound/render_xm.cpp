// render-xm MODULE OUT.wav SECONDS: plays a tracker module through libxmp (looping) into a 16-bit stereo WAV,
// so the loading tune can be listened to and looked at like the songs.
#include <xmp.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
void Put32(FILE* f, uint32_t v) { std::fwrite(&v, 4, 1, f); }  // little-endian hosts only, like the WAV
void Put16(FILE* f, uint16_t v) { std::fwrite(&v, 2, 1, f); }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render-xm MODULE OUT.wav SECONDS\n");
    return 2;
  }
  xmp_context ctx = xmp_create_context();
  if (xmp_load_module(ctx, argv[1]) != 0) {
    std::fprintf(stderr, "render-xm: cannot load %s\n", argv[1]);
    return 1;
  }
  const int rate = 44100;
  xmp_start_player(ctx, rate, 0);
  size_t wanted = static_cast<size_t>(std::atof(argv[3]) * rate) * 4;
  std::vector<char> pcm(wanted);
  xmp_play_buffer(ctx, pcm.data(), static_cast<int>(pcm.size()), 0);
  xmp_end_player(ctx);
  xmp_release_module(ctx);
  xmp_free_context(ctx);
  FILE* f = std::fopen(argv[2], "wb");
  if (!f) return 1;
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, static_cast<uint32_t>(36 + pcm.size()));
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, 2);
  Put32(f, rate);
  Put32(f, rate * 4);
  Put16(f, 4);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, static_cast<uint32_t>(pcm.size()));
  std::fwrite(pcm.data(), 1, pcm.size(), f);
  return std::fclose(f) == 0 ? 0 : 1;
}
