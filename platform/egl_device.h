#pragma once
// Which EGL device an off-screen context is made on.

// Mesa lists its software rasteriser as the first EGL device, and SDL's off-screen driver takes the first
// device that initialises, so a machine with a GPU would draw in software. This picks the first device with
// a DRM render node that initialises (the GPU), else leaves SDL's choice. Does nothing when the user chose
// one with SDL_HINT_EGL_DEVICE. Returns the device index chosen, or -1.
int ChooseOffscreenEglDevice();
