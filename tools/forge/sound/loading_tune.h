#pragma once
// The loading screen's tune: a short tracker module, made of our own samples, that loops without a seam.
#include <cstdint>
#include <vector>

#include "tools/forge/sound/xm_writer.h"

XmModule LoadingTuneModule();
std::vector<uint8_t> LoadingTuneXm();
