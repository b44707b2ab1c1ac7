// The WAVER time line's arithmetic: the scene clock, the camera swing, the trails and the sparks' alpha.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/waver/waver_scene.h"

using namespace waver_scene;

namespace {

TEST(WaverClock, TimeStartsAtTwoAndEndsAfterItsLengthInEitherMode) {
  EXPECT_FLOAT_EQ(SceneTimeAt(0, true), 2);
  EXPECT_FLOAT_EQ(SceneTimeAt(0, false), 2);
  EXPECT_FLOAT_EQ(SceneTimeAt(250, true), 3);
  EXPECT_FLOAT_EQ(SceneTimeAt(490, false), 3);
  // t = 96 ends the scene: 23.5 s of the benchmark timer, 46.06 s of music.
  EXPECT_FLOAT_EQ(SceneTimeAt(23500, true), 96);
  EXPECT_FLOAT_EQ(SceneTimeAt(46060, false), 96);
}

TEST(WaverCamera, SwingMeetsItselfAtTheBoundsAndStaysOffTheSheet) {
  const struct {
    float t;
    float tilt, spin, distance;
  } cases[] = {
      {0, 0, 7, -2.5f},          // first frame: right at the sheet, held back to -2.5; spin kept
      {2, 13.903f, 7, -7.724f},  // the approach
      {9.999f, 45, 7, -25},      // the approach ends where the swing starts...
      {10, 45, 0, -25},          // ...which sets the spin from here on
      {50, 20.195f, 185.256f, -22.136f},
      {90, 27.818f, 359.693f, -20.106f},
      {93, 23.529f, 357.143f, -15.878f},  // the final approach
      {96, 19.819f, 352.045f, -6.910f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    Camera previous;
    previous.spin = 7;
    const Camera camera = CameraAt(c.t, previous);
    EXPECT_NEAR(camera.tilt, c.tilt, 0.01f);
    EXPECT_NEAR(camera.spin, c.spin, 0.01f);
    EXPECT_NEAR(camera.distance, c.distance, 0.01f);
  }
  for (float t = 0; t < 97; t += 0.05f) ASSERT_LE(CameraAt(t, Camera{}).distance, -2.5f) << t;
}

TEST(WaverCamera, TrailsFadeOutAsTheCameraComesClose) {
  const struct {
    float distance, darkness;
  } cases[] = {{-25, 0.25f}, {-20, 0.25f}, {-15, 0.125f}, {-10, 0}, {-2.5f, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(TrailDarkness(c.distance), c.darkness) << c.distance;
}

TEST(WaverCamera, LiftRisesFromHalfToOneAndAHalfByTime30) {
  EXPECT_FLOAT_EQ(CameraLift(2), 0.5f);
  EXPECT_NEAR(CameraLift(16), 1.0f, 1e-4f);
  EXPECT_NEAR(CameraLift(30), 1.5f, 1e-6f);
  EXPECT_EQ(CameraLift(31), 1.5f);
}

TEST(WaverSparks, AlphaFadesInAndNeverWrapsIntoAFlash) {
  const struct {
    int base;
    float age, t;
    int alpha;
  } cases[] = {
      {200, 80, 30, 190},     // one step per 8 ms of age
      {200, 87.9f, 30, 190},  // whole steps only
      {254, 0, 20, 254},      // fully faded in from t = 20 on
      {254, 0, 19.99f, 253},
      {200, 80, 13, 95},  // half way through the fade-in
      {200, 80, 6, 0},    // it starts at t = 6
      {-1, 0, 0, 0},      // the first frame's sparks, not yet born
      // A late frame: the spark has run past 0 before its rebirth. As a byte, -15 would be 241.
      {10, 200, 30, 0},
      {10, 200, 12, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SparkAlpha(c.base, c.age, c.t), c.alpha) << "base " << c.base << " age " << c.age << " t " << c.t;
}

TEST(WaverSun, CirclesAboveTheSheet) {
  float sun[3];
  SunPosition(0, sun);
  EXPECT_FLOAT_EQ(sun[0], 0);
  EXPECT_FLOAT_EQ(sun[1], 0);
  EXPECT_FLOAT_EQ(sun[2], 0.5f);
  // Near a quarter of its fastest turn (3.14 for pi, so not quite): far out in x, at the top of its rise.
  SunPosition(45, sun);
  EXPECT_NEAR(sun[0], 10, 1e-3f);
  EXPECT_NEAR(sun[1], 7.068f, 1e-3f);
  EXPECT_NEAR(sun[2], 5.5f, 1e-3f);
}

}  // namespace
