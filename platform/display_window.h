#pragma once
#include <cstdint>

// Opens the program's window with its OpenGL context, windowed or full screen. Full screen that the display
// cannot switch to asks whether to go on windowed; off-screen, full screen draws at the requested size. On failure the message has been shown and it returns
// false. Stores the full-screen flag actually used in the run settings.
bool OpenDisplayWindow(const char* title, uint32_t width, uint32_t height, uint32_t bitsPerPixel, bool fullScreen);

// Leaves full screen and releases whatever OpenDisplayWindow created; safe after a partial open and when
// nothing is open.
void CloseDisplayWindow();

// Viewport over the whole window and the default projection (45 degrees, near 0.1, far 100).
void ResizeViewport(int width, int height);

// The default render state; true.
bool InitRenderState();
