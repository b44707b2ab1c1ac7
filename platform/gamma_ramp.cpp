#include "platform/gamma_ramp.h"

#include <SDL.h>

#include "platform/gl_window.h"

bool ReadDisplayGammaRamp(GammaRamp* ramp) {
  SDL_Window* window = MainWindow();
  return window && SDL_GetWindowGammaRamp(window, ramp->red, ramp->green, ramp->blue) == 0;
}

bool SetDisplayGammaRamp(const GammaRamp& ramp) {
  SDL_Window* window = MainWindow();
  return window && SDL_SetWindowGammaRamp(window, ramp.red, ramp.green, ramp.blue) == 0;
}
