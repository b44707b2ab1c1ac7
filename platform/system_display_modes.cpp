#include "platform/system_display_modes.h"

#include <SDL.h>

#include <string>

#include "platform/gl_window.h"
#include "platform/offscreen.h"

std::vector<SystemDisplayMode> QuerySystemDisplayModes(int maxCount) {
  std::vector<SystemDisplayMode> modes;
  // The video subsystem stays up for the window that follows (started once per program, not twice).
  if (!InitVideo()) return modes;
  if (DrawingOffscreen()) {
    // A pbuffer takes any size: the list holds the one mode a run asks for by default.
    const SystemDisplayMode& mode = OffscreenDefaultMode;
    NoteOffscreen("the display-mode list holds one mode, " + std::to_string(mode.width) + " x " +
                  std::to_string(mode.height) + " x " + std::to_string(mode.bitsPerPixel) +
                  " (any -r size draws as asked)");
    if (maxCount > 0) modes.push_back(OffscreenDefaultMode);
    return modes;
  }
  for (int i = 0; i < maxCount; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    modes.push_back({uint32_t(mode.w), uint32_t(mode.h), uint32_t(SDL_BYTESPERPIXEL(mode.format)) * 8,
                     uint32_t(mode.refresh_rate)});
  }
  return modes;
}
