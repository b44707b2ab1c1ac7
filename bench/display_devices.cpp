/*
 * Lists display devices through a pair of callbacks, so the walk is separate from how devices are
 * found; the SDL pair names each display and describes it by its desktop mode. The video subsystem
 * is started only for the listing and shut down right after it when it was started.
 */
#include "bench/display_devices.h"

#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "render/overlay.h"

#include <SDL.h>

namespace {

bool SdlAdapter(int index, DisplayDevice* device) {
  if (index >= SDL_GetNumVideoDisplays()) return false;
  const char* name = SDL_GetDisplayName(index);
  // A display without a name gets a 1-based fallback: index 0 becomes "Display 1".
  device->name = name ? name : "Display " + ToDecimal(index + 1);
  const char* driver = SDL_GetCurrentVideoDriver();
  device->description = std::string(driver ? driver : "unknown") + " video driver";
  return true;
}

// A monitor is described by the mode the desktop shows on it.
bool SdlFirstMonitor(int adapterIndex, DisplayDevice* device) {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(adapterIndex, &mode) != 0) return false;
  device->description =
      ToDecimal(mode.w) + "x" + ToDecimal(mode.h) + "@" + ToDecimal(int(SDL_BITSPERPIXEL(mode.format)));
  // The refresh rate is appended only when the mode reports one, as in "1280x1024@32, 60 Hz".
  if (mode.refresh_rate > 0) device->description += ", " + ToDecimal(mode.refresh_rate) + " Hz";
  return true;
}

const DisplayDeviceEnumeration sdlEnumeration{SdlAdapter, SdlFirstMonitor};

}  // namespace

void ListDisplayDevices(const DisplayDeviceEnumeration* enumeration) {
  for (int i = 0; i < DisplayDeviceIndexLimit; ++i) {
    // A null enumeration still walks every index and shows nothing.
    if (!enumeration) continue;
    DisplayDevice device;
    if (!enumeration->adapter(i, &device)) continue;
    ShowMessage(device.name, "", MessageIcon::Information);
    // The result is ignored; a failure leaves the adapter's description from above in place.
    enumeration->firstMonitor(i, &device);
    ShowMessage(device.description, "", MessageIcon::Information);
  }
}

void ListDisplayDevices() {
  // As a run starts it: off-screen without a display, so no other video driver is probed (and complains).
  bool started = StartVideoSubsystem();
  ListDisplayDevices(started ? &sdlEnumeration : nullptr);
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
