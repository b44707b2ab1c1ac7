#include "platform/display_swap.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdint>

#include "core/clock.h"
#include "core/frame_log.h"
#include "platform/frame_capture.h"
#include "platform/gl_window.h"
#include "platform/offscreen.h"

namespace {

// A pbuffer's swap neither hands the frame on nor waits for anything, so frame times would count only how
// fast commands were queued. Like a display's swap, this lets one frame be drawn while the next is built:
// it waits for the frame before, then sends this one off.
void PaceOffscreenFrame() {
  static GLsync previous = nullptr;
  GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  // A fence of a context that has since closed is no sync of the current one: nothing to wait for.
  if (previous && glIsSync(previous)) {
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, UINT64_MAX);
    glDeleteSync(previous);
  }
  previous = current;
}

}  // namespace

void SwapDisplayBuffers() {
  CaptureFrameIfDue();
  if (DrawingOffscreen()) PaceOffscreenFrame();
  SDL_GL_SwapWindow(MainWindow());
  AdvanceFrameClock();
  NoteFrameSwapped();
}
