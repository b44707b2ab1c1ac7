#include "platform/display_swap.h"

#include <GL/gl.h>
#include <SDL.h>

#include "core/clock.h"
#include "core/frame_log.h"
#include "platform/frame_capture.h"
#include "platform/gl_window.h"
#include "platform/offscreen.h"

void SwapDisplayBuffers() {
  CaptureFrameIfDue();
  // A pbuffer's swap does nothing, not even wait for the frame: without this the frame times would count
  // only how fast the commands were queued.
  if (DrawingOffscreen()) glFinish();
  SDL_GL_SwapWindow(MainWindow());
  AdvanceFrameClock();
  NoteFrameSwapped();
}
