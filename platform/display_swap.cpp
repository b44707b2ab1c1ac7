#include "platform/display_swap.h"

#include <SDL.h>

#include "core/clock.h"
#include "core/frame_log.h"
#include "platform/frame_capture.h"
#include "platform/gl_window.h"

void SwapDisplayBuffers() {
  CaptureFrameIfDue();
  SDL_GL_SwapWindow(MainWindow());
  AdvanceFrameClock();
  NoteFrameSwapped();
}
