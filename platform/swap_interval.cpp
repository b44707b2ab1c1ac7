#include "platform/swap_interval.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "platform/gl_window.h"

namespace {

// GLX name lookups succeed for any name (they hand out dispatch stubs), so an entry point only counts
// when the extension that defines it is advertised.
bool GlxExtensionAdvertised(Display* display, int screen, const char* extension) {
  const char* extensions = glXQueryExtensionsString(display, screen);
  if (!extensions) return false;
  size_t length = std::strlen(extension);
  for (const char* p = std::strstr(extensions, extension); p; p = std::strstr(p + 1, extension)) {
    bool startsWord = p == extensions || p[-1] == ' ';
    bool endsWord = p[length] == ' ' || p[length] == '\0';
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace

bool SwapIntervalEntryPointAvailable() {
  SDL_Window* window = MainWindow();
  if (!window || !SDL_GL_GetCurrentContext()) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    int screen = DefaultScreen(display);
    const struct {
      const char* entryPoint;
      const char* extension;
    } candidates[] = {
        {"glXSwapIntervalEXT", "GLX_EXT_swap_control"},
        {"glXSwapIntervalMESA", "GLX_MESA_swap_control"},
        {"glXSwapIntervalSGI", "GLX_SGI_swap_control"},
    };
    for (const auto& candidate : candidates)
      if (GlxExtensionAdvertised(display, screen, candidate.extension) && SDL_GL_GetProcAddress(candidate.entryPoint))
        return true;
    return false;
  }
  // Elsewhere (EGL on Wayland) the swap interval is part of the core interface.
  return SDL_GL_GetProcAddress("eglSwapInterval") != nullptr;
}

bool SetImmediateSwaps() { return SDL_GL_SetSwapInterval(0) == 0; }
