/*
 * Chooses the EGL device for SDL's off-screen driver by writing its index into the hint that
 * driver reads. It first needs the client extensions for device enumeration and platform displays
 * and the three entry points they provide. It then tries each device that has the DRM extension,
 * opening and closing a display on it as a test. It returns -1 whenever it leaves the choice
 * alone.
 */
#include "platform/egl_device.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The name SDL's off-screen driver reads for a device index.
constexpr const char* DeviceHint = "SDL_HINT_EGL_DEVICE";

// Matches whole space-separated names only: a hit must start the list or follow a space, and end
// at a space or the end of the list. A null list has no extensions.
bool HasExtension(const char* extensions, const char* name) {
  if (!extensions) return false;
  size_t length = std::strlen(name);
  for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name))
    if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

}  // namespace

int ChooseOffscreenEglDevice() {
  // A hint set already, by the user or by an earlier call, is left as it is.
  if (SDL_GetHint(DeviceHint)) return -1;
  const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(client, "EGL_EXT_device_enumeration") || !HasExtension(client, "EGL_EXT_platform_device"))
    return -1;
  auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  auto queryDeviceString =
      reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(eglGetProcAddress("eglQueryDeviceStringEXT"));
  auto platformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!queryDevices || !queryDeviceString || !platformDisplay) return -1;

  EGLint count = 0;
  // The first query only counts the devices; the second fills the list and may lower the count.
  if (!queryDevices(0, nullptr, &count) || count <= 0) return -1;
  std::vector<EGLDeviceEXT> devices(size_t(count), nullptr);
  if (!queryDevices(count, devices.data(), &count)) return -1;
  for (EGLint i = 0; i < count; ++i) {
    if (!HasExtension(queryDeviceString(devices[size_t(i)], EGL_EXTENSIONS), "EGL_EXT_device_drm")) continue;
    EGLDisplay display = platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[size_t(i)], nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) continue;
    // The display only proves the device initialises, so it is closed again at once.
    eglTerminate(display);
    SDL_SetHint(DeviceHint, std::to_string(i).c_str());
    return i;
  }
  return -1;
}
