#pragma once

// The first frame of a scene that starts a clock of its own: in benchmark mode GlobalTimer restarts; with
// music the current stream starts playing (its channel becomes the current music channel); with music off
// the silent looping stream starts over, so the position starts at 0. The scene's offset becomes 0.
// Scenes that continue the previous scene's stream do not call this.
void StartSceneClock();
