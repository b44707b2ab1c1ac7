// Times picture loading for tools/bench/textures.sh: a JPEG into a texture slot (decode and mipmaps), the
// JPEG decode alone, a BMP read, and djpeg decoding the same JPEG. Prints milliseconds, one "name value" per
// line. Processor time is given beside wall time, because the machine may be shared and busy.
#include "render/bmp_reader.h"
#include "render/jpeg_image.h"
#include "render/texture_slot.h"

#include <GL/gl.h>
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Processor time of this process in milliseconds; e.g. 2 s and 500000 ns give 2000.5. Only
// differences between two readings are used.
double ProcessorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Sorts its own copy and takes element size / 2: the middle for odd counts, the upper of the two
// middles for even ones; 31 runs give index 15. Callers never pass an empty vector, since runs is
// at least 1.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Timing {
  double wallMs;
  double processorMs;
};

// Times each run on both clocks and takes the two medians separately, so the wall and processor
// figures may come from different runs. A failed run ends the program with status 1 rather than
// timing a partial load.
Timing Measure(int runs, const std::function<bool()>& work) {
  std::vector<double> wall, processor;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double startProcessor = ProcessorMs();
    if (!work()) {
      std::fprintf(stderr, "texture_bench: a load failed\n");
      std::exit(1);
    }
    processor.push_back(ProcessorMs() - startProcessor);
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return {Median(wall), Median(processor)};
}

// User plus system time of children that have ended and been waited for.
double ChildrenProcessorMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Mean processor time of one `djpeg -outfile /dev/null file` run.
double DjpegProcessorMs(const char* file, int runs) {
  // Only reaped children are counted, so each child is waited for before the next starts and the
  // difference covers exactly these runs.
  const double before = ChildrenProcessorMs();
  for (int i = 0; i < runs; ++i) {
    // The child replaces itself with djpeg found on PATH; if exec fails it exits with 127, which
    // the parent's status check reports as a failure.
    const pid_t child = fork();
    if (child == 0) {
      execlp("djpeg", "djpeg", "-outfile", "/dev/null", file, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    // Fails on a fork error, a wrong pid, death by a signal or any nonzero exit status.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "texture_bench: djpeg failed on %s\n", file);
      std::exit(1);
    }
  }
  // e.g. 31 runs that add 620 ms of child time give 20 ms per run.
  return (ChildrenProcessorMs() - before) / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: texture_bench picture.jpg picture.bmp tiny.jpg [runs]\n");
    return 2;
  }
  const char* jpeg = argv[1];
  const char* bmp = argv[2];
  const char* tinyJpeg = argv[3];  // djpeg's start-up cost
  // Defaults to 31 runs; atoi gives 0 for text that isn't a number, and max raises that or a
  // negative count to 1.
  const int runs = std::max(1, argc > 4 ? std::atoi(argv[4]) : 31);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  // The hidden window exists only to carry the OpenGL context that TextureSlot uploads into.
  SDL_Window* window = SDL_CreateWindow("texture bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "texture_bench: no OpenGL context: %s\n", SDL_GetError());
    return 1;
  }

  {
    // Kept in its own block so that the slot's destructor frees its texture while the context
    // still exists, before SDL_GL_DeleteContext.
    TextureSlot textureSlot;
    const Timing slot = Measure(runs, [&] {
      const bool loaded = textureSlot.Load(jpeg);
      glFinish();  // the upload is done, not only queued
      return loaded;
    });
    const Timing decode = Measure(runs, [&] {
      // Only the decode, with no upload or mipmaps, so it can be set against the slot figure
      // above.
      JpegImage image;
      return image.LoadJpeg(jpeg, false);
    });
    const Timing bmpRead = Measure(runs, [&] {
      RgbImage* image = LoadBmpImage(bmp);
      FreeRgbImage(image);
      // Success is judged by the pointer alone: it is compared after the free but not
      // dereferenced.
      return image != nullptr;
    });
    std::printf("jpeg_slot_load_ms %.3f\njpeg_slot_load_cpu_ms %.3f\n", slot.wallMs, slot.processorMs);
    std::printf("jpeg_decode_ms %.3f\njpeg_decode_cpu_ms %.3f\n", decode.wallMs, decode.processorMs);
    std::printf("bmp_load_ms %.3f\nbmp_load_cpu_ms %.3f\n", bmpRead.wallMs, bmpRead.processorMs);
    // djpeg runs as separate processes, so only child processor time is reported for it, not wall
    // time.
    std::printf("djpeg_cpu_ms %.3f\n", DjpegProcessorMs(jpeg, runs));
    std::printf("djpeg_startup_cpu_ms %.3f\n", DjpegProcessorMs(tinyJpeg, runs));
    // GL errors stay queued until read, so this single check catches an error raised during any of
    // the slot loads above.
    if (glGetError() != GL_NO_ERROR) {
      std::fprintf(stderr, "texture_bench: OpenGL error\n");
      return 1;
    }
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
