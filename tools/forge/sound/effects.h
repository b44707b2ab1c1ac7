#pragma once
// The effect samples the scenes play, each made from scratch.
#include <string>
#include <vector>

#include "tools/forge/sound/audio_buffer.h"

struct EffectRecipe {
  std::string name;  // file name without ".mp3"
  StereoBuffer (*render)();
};

const std::vector<EffectRecipe>& EffectRecipes();
