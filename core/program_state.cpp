/*
 * Storage for the shared sequencer state, starting before loading, with default settings.
 */
#include "core/program_state.h"

int32_t SceneState = SceneStateLoadingNotStarted;
RunSettings Settings;
int32_t SceneClockOffset = 0;
int32_t SceneDuration[SceneCount] = {};
