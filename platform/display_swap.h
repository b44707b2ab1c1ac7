#pragma once

// Every buffer swap of the program goes through here: the sequencer's frames, the title cards and the
// loading screen. After the swap the fixed-step clock (TALVORA_FRAME_MS) moves on one frame; before it,
// the frame capture (TALVORA_CAPTURE_DIR) may save the back buffer. The benchmark's frame log
// (core/frame_log.h) notes every swap.
void SwapDisplayBuffers();
