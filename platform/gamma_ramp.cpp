/*
 * Reads and sets the display's gamma ramp through SDL on the program's window; both return false
 * off-screen or without a window.
 */
#include "platform/gamma_ramp.h"

#include <SDL.h>

#include "platform/gl_window.h"
#include "platform/offscreen.h"

bool ReadDisplayGammaRamp(GammaRamp* ramp) {
  if (DrawingOffscreen()) return false;
  SDL_Window* window = MainWindow();
  return window && SDL_GetWindowGammaRamp(window, ramp->red, ramp->green, ramp->blue) == 0;
}

bool SetDisplayGammaRamp(const GammaRamp& ramp) {
  if (DrawingOffscreen()) {
    NoteOffscreen("brightness (gamma) is left alone: there is no display");
    return false;
  }
  SDL_Window* window = MainWindow();
  return window && SDL_SetWindowGammaRamp(window, ramp.red, ramp.green, ramp.blue) == 0;
}
