#include "platform/offscreen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/egl_device.h"

namespace {

bool offscreen = false;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

void SayOnStandardError(const std::string& text) {
  std::fprintf(stderr, "Talvora: %s\n", text.c_str());
  std::fflush(stderr);
}

bool StartOffscreen() {
  // The user's SDL_VIDEODRIVER named the display driver that was just refused; this choice must win over it.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  ChooseOffscreenEglDevice();
  offscreen = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return offscreen;
}

}  // namespace

bool OffscreenRequested() {
  const char* asked = std::getenv("TALVORA_OFFSCREEN");
  if (asked && std::strcmp(asked, "1") == 0) return true;
  return !Set("DISPLAY") && !Set("WAYLAND_DISPLAY");
}

bool StartVideoSubsystem() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;  // counted, as SDL does
  if (OffscreenRequested()) return StartOffscreen();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // SDL falls back to its own off-screen driver by itself when no display opens; only a user's
    // SDL_VIDEODRIVER=offscreen counts as asking for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool displayDriver = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    if (displayDriver || Set("SDL_VIDEODRIVER")) {
      offscreen = !displayDriver;
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  const char* display = std::getenv(Set("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
  SayOnStandardError(std::string("cannot open the display ") + display + "; drawing off-screen");
  return StartOffscreen();
}

bool DrawingOffscreen() { return offscreen; }

void NoteOffscreen(const std::string& what) {
  static std::set<std::string> said;
  if (said.insert(what).second) SayOnStandardError("off-screen: " + what);
}
