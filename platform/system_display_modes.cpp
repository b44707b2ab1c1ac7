#include "platform/system_display_modes.h"

#include <SDL.h>

std::vector<SystemDisplayMode> QuerySystemDisplayModes(int maxCount) {
  std::vector<SystemDisplayMode> modes;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return modes;
  for (int i = 0; i < maxCount; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    modes.push_back({uint32_t(mode.w), uint32_t(mode.h), uint32_t(SDL_BYTESPERPIXEL(mode.format)) * 8,
                     uint32_t(mode.refresh_rate)});
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return modes;
}
