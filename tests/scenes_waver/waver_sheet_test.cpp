// The WAVER sheet's arithmetic: normals (corners and edges included), the ripple terms and the refracted
// texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scenes/waver/waver_scene.h"

using namespace waver_scene;

namespace {

constexpr int Last = GridSize - 1;

std::unique_ptr<Sheet> FlatSheet() {
  auto sheet = std::make_unique<Sheet>();
  ResetSheet(*sheet);
  return sheet;
}

TEST(WaverNormals, EveryVertexOfATiltedPlaneGetsThePlanesDownwardNormal) {
  // z = alpha x + beta y: every normal, the last row and column and all four corners included, is
  // normalize(alpha, beta, -1). A corner computed from a row outside the grid, or turned the other way,
  // stands out.
  const struct { float alpha, beta; } planes[] = {{0, 0}, {0.5f, 0}, {0, -0.8f}, {0.3f, 0.7f}, {-1.2f, 0.4f}};
  for (const auto& plane : planes) {
    SCOPED_TRACE(testing::Message() << "alpha " << plane.alpha << " beta " << plane.beta);
    auto sheet = FlatSheet();
    for (auto& row : sheet->P)
      for (auto& p : row) p[2] = plane.alpha * p[0] + plane.beta * p[1];
    ComputeNormals(*sheet);
    const float length = std::sqrt(plane.alpha * plane.alpha + plane.beta * plane.beta + 1);
    const float expected[3] = {plane.alpha / length, plane.beta / length, -1 / length};
    int wrong = 0;
    for (int i = 0; i < GridSize; ++i)
      for (int j = 0; j < GridSize; ++j)
        for (int k = 0; k < 3; ++k)
          if (std::abs(sheet->N[i][j][k] - expected[k]) > 1e-4f) {
            if (wrong++ < 5) ADD_FAILURE() << "N[" << i << "][" << j << "][" << k << "] = " << sheet->N[i][j][k];
          }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(WaverNormals, CornersFollowTheirOwnNeighbours) {
  // A bump at each corner tilts only that corner's normal (and its neighbours'), away from the bump; the
  // corners that have no next row must read their neighbours inside the grid.
  const struct {
    int i, j;
    float sx, sy;  // expected sign of the normal's x and y: the bump lifts the corner, so the surface
                   // falls away from it toward the inside of the grid
  } corners[] = {{0, 0, -1, -1}, {0, Last, -1, 1}, {Last, 0, 1, -1}, {Last, Last, 1, 1}};
  for (const auto& c : corners) {
    SCOPED_TRACE(testing::Message() << "corner " << c.i << "," << c.j);
    auto sheet = FlatSheet();
    sheet->P[c.i][c.j][2] = 0.2f;
    ComputeNormals(*sheet);
    const float* n = sheet->N[c.i][c.j];
    EXPECT_LT(n[2], -0.5f);
    EXPECT_GT(n[0] * c.sx, 0.1f) << n[0];
    EXPECT_GT(n[1] * c.sy, 0.1f) << n[1];
    // The opposite corner still lies flat.
    const float* far = sheet->N[Last - c.i][Last - c.j];
    EXPECT_FLOAT_EQ(far[2], -1.0f);
  }
}

TEST(WaverRipples, PhasesFollowEachTermsSourceAndClock) {
  const struct {
    int term;
    float d, w, phase;
  } cases[] = {
      {0, 0, 10, 10},                  // 1.25 d - 2 w + 30
      {0, 4, 3, 29},  {1, 8, 14, 28},  // 1.25 d - 3 (w - 10) + 30
      {2, 2, 30, 9},                   // 1.5 d - 4 (w - 24) + 30
      {3, 4, 40, 11},                  // 1.25 d - 3 (w - 32) + 30
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(RipplePhase(RippleTerms[c.term], c.d, c.w), c.phase) << "term " << c.term + 1;
}

TEST(WaverRipples, TermsAreZeroOutsideTheirPhaseRangeAndCountAtItsBounds) {
  const float HalfTurns7 = 3.5f * 3.14159265f;  // sin^2 = 1
  for (int k = 0; k < RippleTermCount; ++k) {
    SCOPED_TRACE(testing::Message() << "term " << k + 1);
    const RippleTerm& term = RippleTerms[k];
    EXPECT_NEAR(RippleAtPhase(term, HalfTurns7), term.amplitude * std::exp(HalfTurns7 / 7), 1e-5f);
    EXPECT_GT(RippleAtPhase(term, HighestPhase), 0.0f) << "the upper bound is included";
    EXPECT_EQ(RippleAtPhase(term, std::nextafter(HighestPhase, 100.0f)), 0.0f);
    EXPECT_GT(RippleAtPhase(term, term.lowestPhase + 1e-6f), 0.0f);
    EXPECT_EQ(RippleAtPhase(term, std::nextafter(term.lowestPhase, -100.0f)), 0.0f);
  }
  // The fourth term ignores the negative phases that the other three take.
  EXPECT_EQ(RippleAtPhase(RippleTerms[3], -0.5f), 0.0f);
  EXPECT_GT(RippleAtPhase(RippleTerms[0], -0.5f), 0.0f);
  EXPECT_EQ(RippleTerms[3].lowestPhase, 0.0f);
  EXPECT_FLOAT_EQ(RippleTerms[0].lowestPhase, -12.56f);
}

TEST(WaverRipples, HeightsAreLeftAloneBeforeTheRipplesAndRecomputedWholeAfter) {
  // Before the ripple clock passes 0 a height stays what it was.
  EXPECT_EQ(RippledHeight(3, 4, 0.7f, -1), 0.7f);
  EXPECT_EQ(RippledHeight(3, 4, 0.7f, 0), 0.7f);
  // Just after, the first term has not reached any vertex yet (its phase is still above the range) and
  // replaces the old height with its 0.
  EXPECT_EQ(RippledHeight(3, 4, 0.7f, 0.01f), 0.0f);
  // At the first term's source at w = 25 its own phase (-20) is out of range while the second term's is
  // not: the height is the second term's alone, whatever the vertex held before, so it cannot pile up
  // from frame to frame.
  const float second = RippleTermHeight(RippleTerms[1], 12.8f, 12.8f, 25);
  ASSERT_GT(second, 0.0f);
  EXPECT_EQ(RippleTermHeight(RippleTerms[0], 12.8f, 12.8f, 25), 0.0f);
  EXPECT_FLOAT_EQ(RippledHeight(12.8f, 12.8f, 0.0f, 25), second);
  EXPECT_FLOAT_EQ(RippledHeight(12.8f, 12.8f, 5.0f, 25), second);
  // A term adds nothing until the ripple clock passes its start.
  EXPECT_EQ(RippleTermHeight(RippleTerms[3], 12.8f, 12.8f, 32), 0.0f);
  EXPECT_GT(RippleTermHeight(RippleTerms[3], 12.8f, 12.8f, 34), 0.0f);  // phase 24 at the source
}

TEST(WaverRefraction, AFlatSheetShowsThePictureWhereItLies) {
  // Straight through a flat surface the view is bent only by the eye's slant: under 1% of the picture
  // from the plain mapping (-x, y) / 25.6, and exactly the parallax of a plane 1.55 below.
  const float flat[3] = {0, 0, -1};
  const float eye[3] = {-12.8f, 12.8f, 5};
  for (float x : {0.0f, 6.4f, 12.8f, 25.2f})
    for (float y : {0.0f, 10.0f, 25.2f}) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      const float V[3] = {x, y, 0};
      float tx[2];
      RefractedTexCoord(V, flat, tx);
      EXPECT_NEAR(tx[0], -x / 25.6f, 0.01f);
      EXPECT_NEAR(tx[1], y / 25.6f, 0.01f);
      double v[3] = {eye[0] - x, eye[1] - y, eye[2]};
      const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (double& c : v) c /= length;
      // The spot seen lies 1.55 further down, away from the eye: against v, scaled by the depth over the
      // bent ray's height.
      EXPECT_NEAR(tx[0], -(x - 1.55 * v[0] / (7.1 - v[2])) / 25.6, 1e-5);
      EXPECT_NEAR(tx[1], (y - 1.55 * v[1] / (7.1 - v[2])) / 25.6, 1e-5);
    }
}

TEST(WaverRefraction, ATiltedSurfaceBendsThePicture) {
  const float V[3] = {12.8f, 12.8f, 0};
  const float flat[3] = {0, 0, -1};
  float straight[2], bent[2];
  RefractedTexCoord(V, flat, straight);
  const float tilted[3] = {0.287f, 0, -0.958f};
  RefractedTexCoord(V, tilted, bent);
  EXPECT_GT(std::abs(bent[0] - straight[0]), 0.015f);
  EXPECT_NEAR(bent[1], straight[1], 1e-3f);
  // The height of the surface lengthens the way down to the picture: a raised vertex shows a shifted spot.
  const float raised[3] = {12.8f, 12.8f, 1.0f};
  float deeper[2];
  RefractedTexCoord(raised, tilted, deeper);
  EXPECT_GT(std::abs(deeper[0] - bent[0]), 0.005f);
}

TEST(WaverSheet, AFramesNormalsSeeTheNewHeightOfTheFirstVertexOnly) {
  // The normals are recomputed once the vertex (0, 0) has its new height and before the others have
  // theirs: the first frame of ripples still sees a flat sheet everywhere but at the first vertex.
  auto sheet = FlatSheet();
  UpdateSheet(*sheet, 25);
  ASSERT_NE(sheet->P[0][0][2], 0.0f);
  ASSERT_NE(sheet->P[5][5][2], 0.0f);
  EXPECT_FLOAT_EQ(sheet->N[5][5][2], -1.0f);
  EXPECT_LT(sheet->N[0][0][2], -0.5f);
  EXPECT_NE(sheet->N[0][0][0], 0.0f);
  // The next frame sees this frame's heights.
  UpdateSheet(*sheet, 25);
  EXPECT_GT(std::abs(sheet->N[5][5][0]) + std::abs(sheet->N[5][5][1]), 1e-4f);
}

}  // namespace
