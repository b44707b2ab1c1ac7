#pragma once
// The moments at which each scene's frame is checked: ms of the scene's benchmark timer (GlobalTimer from
// its first frame), on the validator's fixed-step clock. Chosen to show what the scene is: its opening,
// flashes, particles, the end. A scene with no moments is not validated.
#include <vector>

struct SceneMoments {
  int scene;         // 1..12
  const char* name;  // as the references' file names and the report give it
  std::vector<int> ms;
  int quickMs;  // a quick run's one moment (--quick): early, for a slow driver, but with the scene's content in view
};

const std::vector<SceneMoments>& ValidationMoments();
