/*
 * Saves the back buffer as PNG files before each swap, configured once from environment variables
 * on the first call. In clock mode each capture is numbered and spaced by TALVORA_CAPTURE_EVERY_MS
 * on the program clock. In moments mode one file is saved per listed state and timer pair, and an
 * SDL_QUIT may be pushed once all have been taken. The file-scope variables hold the clock mode's
 * progress and the title-card flag. ReadBackBuffer and WriteRgbPng restore the GL state they
 * change and can also be called on their own.
 */
#include "platform/frame_capture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <png.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/clock.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/gl_window.h"

namespace {

// A moment matches SceneState `state` once GlobalTimer reaches `atMs`; `taken` makes it fire only
// once.
struct Moment {
  int state = 0;
  long long atMs = 0;
  bool taken = false;
};

struct CaptureSettings {
  bool enabled = false;
  std::string folder;
  double everyMs = 0.0;
  std::vector<Moment> moments;  // empty: capture by the clock
  bool endAfterMoments = false;
};

// "S:T,S:T": malformed items are skipped.
std::vector<Moment> ParseMoments(const char* text) {
  std::vector<Moment> moments;
  while (text && *text) {
    Moment m;
    int used = 0;
    // %n is unused, and anything after the two numbers is not checked. Parsing moves on after the
    // next comma whatever happened, so "2:1500,x,3:200" gives two moments.
    if (std::sscanf(text, "%d:%lld%n", &m.state, &m.atMs, &used) == 2) moments.push_back(m);
    const char* comma = std::strchr(text, ',');
    text = comma ? comma + 1 : nullptr;
  }
  return moments;
}

CaptureSettings& CaptureConfig() {
  // The lambda runs on the first call only, so later changes to the variables have no effect.
  static CaptureSettings settings = [] {
    CaptureSettings s;
    const char* folder = std::getenv("TALVORA_CAPTURE_DIR");
    if (!folder || !*folder) return s;
    s.enabled = true;
    s.folder = folder;
    if (const char* every = std::getenv("TALVORA_CAPTURE_EVERY_MS")) s.everyMs = std::atof(every);
    s.moments = ParseMoments(std::getenv("TALVORA_CAPTURE_MOMENTS"));
    const char* end = std::getenv("TALVORA_CAPTURE_END");
    s.endAfterMoments = end && std::strcmp(end, "1") == 0;
    // The mkdir result is not checked: a folder that already exists is fine, and any other failure
    // shows up as files that cannot be opened.
    mkdir(folder, 0777);
    return s;
  }();
  return settings;
}

// Clock mode's progress: the first clock reading, the next due time and the running file number.
bool started = false;
double firstClockMs = 0.0;
double nextCaptureMs = 0.0;
int captureNumber = 0;
bool titleCardShowing = false;

bool AllTaken(const std::vector<Moment>& moments) {
  for (const Moment& m : moments)
    if (!m.taken) return false;
  return true;
}

// The run ends as on a closed window: once, the next time the main loop reads its events.
void RequestEnd() {
  // The static flag makes sure at most one quit event is pushed in the run.
  static bool requested = false;
  if (requested) return;
  requested = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void CaptureDueMoments(CaptureSettings& settings) {
  if (titleCardShowing) return;
  const double timerMs = GlobalTimer.ElapsedMs();
  for (Moment& m : settings.moments) {
    // For example "3:2000" fires on the first non-title frame drawn in state 3 whose timer reads
    // 2000 ms or more.
    if (m.taken || m.state != SceneState || timerMs < double(m.atMs)) continue;
    // The moment is marked before the read, so a failed write is not retried.
    m.taken = true;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels = ReadBackBuffer(width, height);
    // With no pixels the later due moments wait for the next frame, and the end check is skipped.
    if (pixels.empty()) return;
    char name[96];
    std::snprintf(name, sizeof name, "/moment_state%d_at%lldms.png", m.state, m.atMs);
    WriteRgbPng(settings.folder + name, width, height, pixels.data());
  }
  if (settings.endAfterMoments && AllTaken(settings.moments)) RequestEnd();
}

}  // namespace

std::vector<unsigned char> ReadBackBuffer(int& width, int& height) {
  width = height = 0;
  SDL_GL_GetDrawableSize(MainWindow(), &width, &height);
  if (width <= 0 || height <= 0) return {};
  // Rows are packed with no gaps because the pack alignment is set to 1 below: width 641 gives
  // 1923-byte rows, where alignment 4 would pad them to 1924.
  std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
  // Keep the program's pixel-store and read-buffer state as it was: scenes rely on GL state carrying over.
  GLint packAlignment = 4, readBuffer = GL_BACK;
  glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
  glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
  glReadBuffer(GLenum(readBuffer));
  return pixels;
}

bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* bottomUpRgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, where both structures and the file are
  // released.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows go out last first, so the top of the picture is the first row of the PNG.
  for (int row = height - 1; row >= 0; --row) png_write_row(png, bottomUpRgb + size_t(row) * size_t(width) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

void MarkTitleCardFrames(bool showing) { titleCardShowing = showing; }

void CaptureFrameIfDue() {
  CaptureSettings& settings = CaptureConfig();
  if (!settings.enabled) return;
  if (!settings.moments.empty()) {
    CaptureDueMoments(settings);
    return;
  }
  double clockMs = double(ProgramClockNs()) / 1e6;
  if (!started) {
    started = true;
    // The first frame sets both the base and the due time, so that frame is always captured.
    firstClockMs = nextCaptureMs = clockMs;
  }
  if (clockMs < nextCaptureMs) return;
  // The due time steps past the clock in whole intervals, so a late frame gives one capture, not
  // several: with every 100, due 100 and clock 350, the next is due at 400. With an interval of 0
  // or less, every frame is due.
  while (nextCaptureMs <= clockMs) {
    if (settings.everyMs <= 0.0) {
      nextCaptureMs = clockMs;
      break;
    }
    nextCaptureMs += settings.everyMs;
  }

  int width = 0, height = 0;
  std::vector<unsigned char> pixels = ReadBackBuffer(width, height);
  if (pixels.empty()) return;

  char name[128];
  // The number advances only when a file write is attempted, so frames with an empty read leave no
  // gap.
  std::snprintf(name, sizeof name, "/%06d_state%d_clock%lldms_timer%lldms.png", captureNumber++, int(SceneState),
                std::llround(clockMs - firstClockMs), std::llround(GlobalTimer.ElapsedMs()));
  WriteRgbPng(settings.folder + name, width, height, pixels.data());
}
