/*
 * Holds the program's single SDL window, its GL context and whether full screen is on, all at file
 * scope. Each function is one step that display_window calls in order: start video, create the
 * window, create the context, make it current, then show the window. Closing runs the matching
 * steps in reverse. The context and window handles are cleared when they are destroyed, so
 * HasGLContext and HasGLWindow tell a partial close what is left.
 */
#include "platform/gl_window.h"

#include <SDL.h>

#include "platform/offscreen.h"

namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
bool fullScreenActive = false;

// Only display 0 is searched, for an exact size and bytes per pixel times 8: 32 bits needs a
// 4-byte mode and 16 bits a 2-byte one. The search stops at the first mode SDL cannot report.
bool FindExactMode(uint32_t width, uint32_t height, uint32_t bitsPerPixel, SDL_DisplayMode* found) {
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    if (uint32_t(mode.w) == width && uint32_t(mode.h) == height &&
        uint32_t(SDL_BYTESPERPIXEL(mode.format)) * 8 == bitsPerPixel) {
      *found = mode;
      return true;
    }
  }
  return false;
}

}  // namespace

bool InitVideo() {
  // A click that gives the window the focus still counts: any mouse-button press ends the run.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return StartVideoSubsystem();
}
void ShutdownVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

bool FullScreenModeAvailable(uint32_t width, uint32_t height, uint32_t bitsPerPixel) {
  SDL_DisplayMode mode{};
  return FindExactMode(width, height, bitsPerPixel, &mode);
}

bool CreateGLWindow(const char* title, uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool fullScreen) {
  // A request of 16 bits gives 5-6-5, and any other value gives 8-8-8.
  int channelBits = bitsPerPixel == 16 ? 5 : 8;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bitsPerPixel == 16 ? 6 : 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);

  // The window stays hidden until ShowAndFocusWindow, and only a windowed one can be resized.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP;
  flags |= fullScreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(title, 0, 0, int(width), int(height), flags);
  if (!window) return false;
  if (fullScreen) {
    SDL_DisplayMode mode{};
    // Without an exact mode the window keeps SDL's own full-screen mode, and the cursor is hidden
    // either way.
    if (FindExactMode(width, height, bitsPerPixel, &mode)) SDL_SetWindowDisplayMode(window, &mode);
    SDL_ShowCursor(SDL_DISABLE);
    // Recorded so that LeaveFullScreen switches back only if full screen was entered.
    fullScreenActive = true;
  }
  return true;
}

bool CreateGLContext() {
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

bool MakeGLContextCurrent() { return SDL_GL_MakeCurrent(window, context) == 0; }

void ShowAndFocusWindow() {
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void LeaveFullScreen() {
  // The cursor is turned back on even when the window was never full screen.
  if (window && fullScreenActive) SDL_SetWindowFullscreen(window, 0);
  fullScreenActive = false;
  SDL_ShowCursor(SDL_ENABLE);
}

bool HasGLContext() { return context != nullptr; }

// Detaches the context from the window before the context is deleted.
bool ReleaseCurrentGLContext() { return SDL_GL_MakeCurrent(window, nullptr) == 0; }

bool DeleteGLContext() {
  // Deletion reports no failure, so this is always true, and the cleared handle makes HasGLContext
  // false afterwards.
  SDL_GL_DeleteContext(context);
  context = nullptr;
  return true;
}

bool HasGLWindow() { return window != nullptr; }

bool DestroyGLWindow() {
  // This is always true, and the cleared handle makes HasGLWindow false afterwards.
  SDL_DestroyWindow(window);
  window = nullptr;
  return true;
}

SDL_Window* MainWindow() { return window; }

void* LookUpGLFunction(const char* name) { return SDL_GL_GetProcAddress(name); }
