#pragma once
// The parts of each scene's time line whose frame rates its bench reports beside the whole scene's, so that
// the cost of one part (the ripples, the end room, the ship's pass) can be told from the rest.
#include <span>

#include "core/program_state.h"

// Frames whose scene timer (GlobalTimer, restarted by the scene's first frame) reads fromMs or more and less
// than toMs before they are drawn. The first frame counts as 0 ms.
struct BenchStretch {
  const char* label;
  double fromMs, toMs;
};

// The stretches of scene k (0..11), in time line order; none for a scene that is measured whole only.
std::span<const BenchStretch> StretchesOfScene(int k);
