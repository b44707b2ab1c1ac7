#pragma once
// The program's one window and its legacy (compatibility-profile) OpenGL context, on SDL2.
// Each call is one step of opening or closing, so the caller can report the step that failed.
#include <cstdint>

struct SDL_Window;

// Starts SDL's video subsystem, on the display or off-screen (platform/offscreen.h); counted: every call
// needs one ShutdownVideo.
bool InitVideo();
void ShutdownVideo();

// True when the display offers exactly width x height at bitsPerPixel, so full screen can switch to it.
bool FullScreenModeAvailable(uint32_t width, uint32_t height, uint32_t bitsPerPixel);

// Sets the context request: double buffer, 16-bit depth, no alpha/stencil/accumulation, colour bits from
// bitsPerPixel (16: 5-6-5, else 8-8-8), then creates the window at (0, 0) with the given client size.
// Full screen switches the display to the requested mode and hides the mouse cursor.
bool CreateGLWindow(const char* title, uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool fullScreen);
bool CreateGLContext();
bool MakeGLContextCurrent();
void ShowAndFocusWindow();

// Closing steps; each returns false when the system refused it.
void LeaveFullScreen();
bool HasGLContext();
bool ReleaseCurrentGLContext();
bool DeleteGLContext();
bool HasGLWindow();
bool DestroyGLWindow();

SDL_Window* MainWindow();

// An OpenGL entry point beyond 1.1, or null; the context must be current.
void* LookUpGLFunction(const char* name);
