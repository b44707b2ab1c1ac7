#pragma once

// Cleared by DisableVSync when the driver offers no swap-interval entry point.
extern bool SwapControlAvailable;

// Needs a current context: asks for swaps that do not wait for the vertical retrace, or clears
// SwapControlAvailable when that cannot be asked for. A driver that refuses the interval still counts as
// offering it. Off-screen nothing is shown, so there is nothing to switch off: it only says so.
void DisableVSync();

// The "v" command: opens a 640 x 480 window, tries DisableVSync, closes it and tells the user what it found.
// 1, or 0 when the window cannot be opened.
int CheckVSync();
