#pragma once

// Whether the current context's platform offers a swap-interval entry point (on X11: glXSwapIntervalEXT,
// else glXSwapIntervalMESA, else glXSwapIntervalSGI). Needs a current context and the program's window.
bool SwapIntervalEntryPointAvailable();

// Asks for swaps that do not wait for the vertical retrace; false when the driver refused.
bool SetImmediateSwaps();
