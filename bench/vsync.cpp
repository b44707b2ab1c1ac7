/*
 * Turns off waiting for the vertical retrace for benchmark runs, and lets the user check whether
 * the driver allows this. CheckVSync opens a temporary window so DisableVSync has a current
 * context, then reports what SwapControlAvailable says.
 */
#include "bench/vsync.h"

#include "core/program_state.h"
#include "platform/display_window.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/swap_interval.h"

bool SwapControlAvailable = true;

void DisableVSync() {
  // Off-screen it returns before touching SwapControlAvailable, which keeps its value.
  if (DrawingOffscreen()) {
    NoteOffscreen("vertical sync does not apply: frames are never shown");
    return;
  }
  // This code only ever clears the flag; nothing here sets it back.
  if (SwapIntervalEntryPointAvailable())
    SetImmediateSwaps();
  else
    SwapControlAvailable = false;
}

int CheckVSync() {
  if (!OpenDisplayWindow("Talvora", 640, 480, 16, Settings.fullScreen)) return 0;
  DisableVSync();
  CloseDisplayWindow();
  if (SwapControlAvailable)
    ShowMessage(
        "Your video card supports the\nWGL_EXT_swap_control\nextension.\nTalvora will automatically\n"
        "disable VSYNC when running\nin benchmark mode.",
        "Success", MessageIcon::Information);
  else
    ShowMessage(
        "Your video card does not support the\nWGL_EXT_swap_control extension.\nAs a consequence you will "
        "have to\ndisable VSYNC manually in your\ndriver settings.",
        "Warning", MessageIcon::Warning);
  return 1;
}
