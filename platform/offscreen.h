#pragma once
// Drawing with no display: SDL's "offscreen" video driver, whose GL context lives on an EGL pbuffer of the
// requested size. A run draws off-screen when TALVORA_OFFSCREEN=1, when neither DISPLAY nor WAYLAND_DISPLAY
// is set, or when the display named there cannot be opened.
#include <string>

// TALVORA_OFFSCREEN=1, or no display variable set.
bool OffscreenRequested();

// Starts SDL's video subsystem on the display, or off-screen when asked for or when the display cannot be
// opened (saying so on standard error). False when neither works.
bool StartVideoSubsystem();

// True once StartVideoSubsystem chose the off-screen driver.
bool DrawingOffscreen();

// One standard-error line, "Talvora: off-screen: <what>", at most once per text in a run: what a windowed run
// would do that this one leaves out.
void NoteOffscreen(const std::string& what);
