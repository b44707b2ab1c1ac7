/*
 * Opens and closes the program's window through the single steps of gl_window, showing a message
 * box for each step that fails. Opening starts SDL video once, settles full screen against
 * off-screen drawing and the display's modes, and then creates the window and its context, makes
 * the context current, shows the window and sets up the view. A failure after creation begins
 * calls CloseDisplayWindow to undo whatever was made. The file-scope flags carry over between
 * openings, and Settings.fullScreen records the mode in use, which closing reads.
 */
#include "platform/display_window.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

#include "core/program_state.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"

namespace {

// Set once InitVideo succeeds, so a reopening does not start video again and closing shuts it down
// only if it was started.
bool videoStarted = false;
uint32_t requestedColourBits = 0;  // the first request's colour bits serve every later window

// The partly opened window is torn down before the message is shown.
bool FailOpen(const char* message) {
  CloseDisplayWindow();
  ShowMessage(message, "ERROR", MessageIcon::Warning);
  return false;
}

void ReportCloseFailure(const char* message) { ShowMessage(message, "SHUTDOWN ERROR", MessageIcon::Information); }

}  // namespace

bool OpenDisplayWindow(const char* title, uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool fullScreen) {
  // The flag is stored first so that each fallback below can turn it off.
  Settings.fullScreen = fullScreen;
  if (!videoStarted) {
    if (!InitVideo()) {
      ShowMessage("Failed To Register The Window Class.", "ERROR", MessageIcon::Warning);
      return false;
    }
    videoStarted = true;
  }
  // CreateGLWindow gets the first call's colour bits: a first request of 16 and a later one of 32
  // still ask for 5-6-5.
  if (requestedColourBits == 0) requestedColourBits = bitsPerPixel;

  // The off-screen case is settled first, so no yes/no question is asked when there is no display.
  if (Settings.fullScreen && DrawingOffscreen()) {
    NoteOffscreen("full screen does not apply; drawing at the requested " + std::to_string(width) + "x" +
                  std::to_string(height));
    Settings.fullScreen = false;
  }
  if (Settings.fullScreen && !FullScreenModeAvailable(width, height, bitsPerPixel)) {
    if (AskYesNo("The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
                 "Talvora", MessageIcon::Warning)) {
      Settings.fullScreen = false;
    } else {
      ShowMessage("Program Will Now Close.", "ERROR", MessageIcon::Error);
      return false;
    }
  }

  // The pixel format is chosen with the window, so a format the driver cannot give fails window creation.
  if (!CreateGLWindow(title, width, height, requestedColourBits, Settings.fullScreen))
    return FailOpen("Window Creation Error.");
  if (!CreateGLContext()) return FailOpen("Can't Create A GL Rendering Context.");
  if (!MakeGLContextCurrent()) return FailOpen("Can't Activate The GL Rendering Context.");

  // The window was created hidden and appears only once its context is current.
  ShowAndFocusWindow();
  ResizeViewport(int(width), int(height));
  if (!InitRenderState()) return FailOpen("Initialization Failed.");
  return true;
}

void CloseDisplayWindow() {
  // Full screen is left before the context and the window go.
  if (Settings.fullScreen) LeaveFullScreen();
  if (HasGLContext()) {
    if (!ReleaseCurrentGLContext()) ReportCloseFailure("Release Of DC And RC Failed.");
    if (!DeleteGLContext()) ReportCloseFailure("Release Rendering Context Failed.");
  }
  if (HasGLWindow() && !DestroyGLWindow()) ReportCloseFailure("Could Not Release hWnd.");
  // This is the one ShutdownVideo that balances the InitVideo made by the first opening.
  if (videoStarted) {
    ShutdownVideo();
    videoStarted = false;
  }
}

void ResizeViewport(int width, int height) {
  // A zero height becomes 1 so the aspect ratio is never divided by zero; 640x0 gives an aspect of
  // 640.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, double(width) / double(height), 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

bool InitRenderState() {
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  return true;
}
