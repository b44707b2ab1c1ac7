// The CRYPT scene's arithmetic: the camera time line, the frame-rate calibration, the lamp's visibility and
// the emboss geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/crypt/crypt_scene.h"

using namespace crypt_scene;

namespace {

// Walks the time line from 0 to `until` in frames of `step`, as the scene's frames would.
CryptView WalkTo(float until, float step = 0.01f) {
  CryptView view;
  for (float T = 0; T < until; T += step) {
    view.cryptTime = -T;
    UpdateCryptCamera(view);
  }
  view.cryptTime = -until;
  UpdateCryptCamera(view);
  return view;
}

struct PoseCase {
  float T;
  float pitch, yaw, roll, advance;
};

TEST(CryptCamera, RowBoundsMeetTheNextRow) {
  // Each row starts where the previous one ended, so the walk has no jumps at the bounds.
  const PoseCase cases[] = {
      {0, -16, -10, -3, 1},  // first frame
      {10, -2, -10, -3, 1},  // pitch kept from the first row, yaw and roll start their ease
      {15, -2, -3, -4, 1},   // yaw now kept
      {20, 0, -3, 0, 1.5f},  // advance taken over by the walk
      {30, 0, -8, 0, 2.45f},
      {40, 0, 0, -1.5f, 3.4f},            // inside the roll wobble
      {75, 1.4631f, 0.9821f, 0, 6.725f},  // wobble bound is exclusive: roll kept from just before, which is 0
      {90, 0, 0, 0, 8.15f},               // everything kept from here, advance still walking
      {108.15f, 0, 0, 0, 9.875f},         // the walk hands over to the ease
      {113.15f, 0, 0, 0, 10.175f},        // ease ended: advance kept
      {130, 0, 0, 0, 10.175f},            // the final rise starts after 130, not at it
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.T);
    CryptView atBound = WalkTo(c.T);
    EXPECT_NEAR(atBound.camPitch, c.pitch, 2e-3);
    EXPECT_NEAR(atBound.camYaw, c.yaw, 2e-3);
    EXPECT_NEAR(atBound.camRoll, c.roll, 2e-3);
    EXPECT_NEAR(atBound.advance, c.advance, 2e-3);
    CryptView before = WalkTo(c.T - 0.001f, 0.001f);
    EXPECT_NEAR(before.camPitch, atBound.camPitch, 5e-3);
    EXPECT_NEAR(before.camYaw, atBound.camYaw, 5e-3);
    EXPECT_NEAR(before.camRoll, atBound.camRoll, 5e-3);
    EXPECT_NEAR(before.advance, atBound.advance, 5e-3);
  }
}

TEST(CryptCamera, KeptValuesComeFromTheLastFrameDrawn) {
  // A slow machine that jumps from T = 0 straight into the second row keeps the first frame's pitch.
  CryptView view;
  UpdateCryptCamera(view);
  view.cryptTime = -12;
  UpdateCryptCamera(view);
  EXPECT_FLOAT_EQ(view.camPitch, -16);
  EXPECT_NEAR(view.camYaw, 3.5f * (1 - std::cos(3.1415f * 2 / 5)) - 10, 1e-5);
  EXPECT_FLOAT_EQ(view.advance, 1);
}

TEST(CryptCamera, FinalRiseTiltsUpAndStartsTheFade) {
  CryptView view = WalkTo(130);
  EXPECT_FALSE(view.fadeToWhite);
  view = WalkTo(143);
  EXPECT_TRUE(view.fadeToWhite);
  const float ease = 1 - std::cos(3.1415f * 13 / 40);
  EXPECT_NEAR(view.camPitch, 9 * ease, 1e-4);
  EXPECT_NEAR(view.advance, 10.1745f + 0.5f * ease, 1e-4);
  // Once set the fade stays set.
  view.cryptTime = -151;
  UpdateCryptCamera(view);
  EXPECT_TRUE(view.fadeToWhite);
}

TEST(FrameRateCalibration, FactorComesFromTheFramesBeforeTwentyAndIsSetOnce) {
  struct Case {
    int framesBeforeTwenty;
    float factor;
  };
  for (Case c : {Case{800, 1.0f}, Case{400, 2.0f}, Case{1600, 0.5f}, Case{1, 800.0f}}) {
    SCOPED_TRACE(c.framesBeforeTwenty);
    FrameRateCalibration calibration;
    float speedFactor = 1;
    for (int i = 0; i < c.framesBeforeTwenty; ++i) calibration.Step(20.0f * i / c.framesBeforeTwenty, speedFactor);
    EXPECT_FLOAT_EQ(speedFactor, 1.0f);  // not before T reaches 20
    calibration.Step(20.0f, speedFactor);
    EXPECT_FLOAT_EQ(speedFactor, c.factor);
    // Later frames, however many, leave it alone.
    for (int i = 0; i < 500; ++i) calibration.Step(21.0f + i, speedFactor);
    EXPECT_FLOAT_EQ(speedFactor, c.factor);
    EXPECT_EQ(calibration.calibFrames, c.framesBeforeTwenty);
  }
}

TEST(LampVisibility, FadesBehindTheUpperStructuresAndReturnsBelowThem) {
  const float step30 = 30.0f / 255, step50 = 50.0f / 255, full = 220.0f / 255;
  struct Case {
    const char* what;
    float visibility, x, y, speedFactor, expected;
  };
  const Case cases[] = {
      {"outside, high: fades", 0.5f, 1.5f, 0.1f, 1, 0.5f - step30},
      {"outside left, high: fades", 0.5f, -1.5f, 1.0f, 1, 0.5f - step30},
      {"outside, high, fast machine: bigger steps", 0.5f, 2.0f, 1.0f, 2, 0.5f - 2 * step30},
      {"outside, high, last step: snaps to 0", step30, 2.0f, 1.0f, 1, 0},
      {"outside, low: returns", 0.5f, 2.0f, 0.09f, 1, 0.5f + step30},
      {"outside, low, already full: stays", 0.9f, 2.0f, -1.0f, 1, 0.9f},
      {"inside, high: fades faster", 0.5f, 1.49f, -1.7f, 1, 0.5f - step50},
      {"inside, high, last step: snaps to 0", step50, 0, 0, 1, 0},
      {"inside, low: returns", 0.5f, 0, -1.71f, 1, 0.5f + step30},
      {"inside, low, full: stays", full, 0, -2, 1, full},
      {"dark stays dark while hidden", 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(NextLampVisibility(c.visibility, c.x, c.y, c.speedFactor), c.expected, 1e-6) << c.what;
  }
}

TEST(TransformByMatrix, TakesTheStoredOrderAsRowsAndKeepsTheLastElementAsW) {
  float M[16];
  for (int i = 0; i < 16; ++i) M[i] = static_cast<float>(i + 1);
  float l[4] = {1, 2, 3, 4};
  TransformByMatrix(M, l);
  EXPECT_FLOAT_EQ(l[0], 1 * 1 + 2 * 2 + 3 * 3 + 4 * 4);
  EXPECT_FLOAT_EQ(l[1], 5 * 1 + 6 * 2 + 7 * 3 + 8 * 4);
  EXPECT_FLOAT_EQ(l[2], 9 * 1 + 10 * 2 + 11 * 3 + 12 * 4);
  EXPECT_FLOAT_EQ(l[3], 16);

  // An OpenGL rotation of +90 degrees about Z read this way turns the point back by 90 degrees, and the
  // matrix's translation column is not applied.
  const float rotateZ90WithTranslation[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  float p[4] = {1, 0, 0, 1};
  TransformByMatrix(rotateZ90WithTranslation, p);
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], -1, 1e-6);
  EXPECT_NEAR(p[2], 0, 1e-6);
  EXPECT_FLOAT_EQ(p[3], 1);
}

TEST(ComputeEmbossOffset, ShiftsTowardTheLampAlongTheTextureDirections) {
  const float s[3] = {1, 0, 0}, t[3] = {0, 1, 0};
  // A lamp straight along the diagonal of the vertex: the unit direction's s and t parts, times 0.01.
  float q[3] = {1, -1, 1};
  const float diagonal[4] = {2, 0, 1, 1};
  ComputeEmbossOffset(q, diagonal, s, t);
  EXPECT_NEAR(q[0], 0.01f / std::sqrt(2.0f), 1e-7);
  EXPECT_NEAR(q[1], 0.01f / std::sqrt(2.0f), 1e-7);

  // A lamp on the plate's axis: every corner's offset points to the centre.
  const float corners[4][3] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
  const float onAxis[4] = {0, 0, 6, 1};
  for (const auto& corner : corners) {
    float c[3] = {corner[0], corner[1], corner[2]};
    ComputeEmbossOffset(c, onAxis, s, t);
    EXPECT_GT(c[0] * -corner[0], 0);
    EXPECT_GT(c[1] * -corner[1], 0);
    EXPECT_NEAR(std::fabs(c[0]), std::fabs(c[1]), 1e-7);
  }

  // A lamp far out on +s shifts every corner toward +s, close to the full 0.01 and never beyond.
  const float farRight[4] = {1000, 0, 1, 1};
  for (const auto& corner : corners) {
    float c[3] = {corner[0], corner[1], corner[2]};
    ComputeEmbossOffset(c, farRight, s, t);
    EXPECT_GT(c[0], 0.0099f);
    EXPECT_LE(c[0], 0.01f);
    EXPECT_LE(std::fabs(c[1]), 0.01f);
  }

  // The texture directions pick the components: swapped s and t swap the offsets.
  float r[3] = {1, -1, 1};
  const float lamp[4] = {3, 1, 2, 1};
  ComputeEmbossOffset(r, lamp, t, s);
  float u[3] = {1, -1, 1};
  ComputeEmbossOffset(u, lamp, s, t);
  EXPECT_FLOAT_EQ(r[0], u[1]);
  EXPECT_FLOAT_EQ(r[1], u[0]);
}

TEST(ComputeEmbossOffset, LampOnTheVertexGivesNoShift) {
  const float s[3] = {1, 0, 0}, t[3] = {0, 1, 0};
  float q[3] = {1, 1, 1};
  const float l[4] = {1, 1, 1, 1};
  ComputeEmbossOffset(q, l, s, t);
  EXPECT_EQ(q[0], 0.0f);
  EXPECT_EQ(q[1], 0.0f);
}

}  // namespace
