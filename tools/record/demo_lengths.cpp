/*
 * Gives the video length in ms of scene index 0..11: SceneTiming's fixed length for each scene
 * except index 3, which counts LogoFrames + 1 frames, each one frame plus a pause; any other index
 * gives 0.
 */
#include "tools/record/demo_lengths.h"

#include "scenes/scene_timing.h"

double DemoSceneVideoMs(int scene, double frameMs) {
  using namespace SceneTiming;
  static constexpr double LengthMs[] = {IntroLengthMs, WaverLengthMs,     FacescapeLengthMs, 0.0,
                                        CryptLengthMs, ShipLengthMs,      CubeshowLengthMs,  WaterLengthMs,
                                        FallLengthMs,  LasershowLengthMs, SkyLengthMs,       OutroLengthMs};
  if (scene == 3) return (LogoFrames + 1) * (frameMs + LogoFramePauseMs);
  return scene >= 0 && scene < 12 ? LengthMs[scene] : 0.0;
}
