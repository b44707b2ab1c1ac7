// The face relief and its picture: the file layout the scene reads, the features of the face, and that the
// picture lies where the relief is.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/forge/geometry/face_model.h"

namespace {

using namespace forge_geometry;

class FaceMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    relief_ = new std::vector<uint8_t>(FaceRelief());
    heights_ = new std::vector<uint8_t>(FaceHeights());
    file_ = new std::vector<uint8_t>(FaceMapFile(*heights_));
  }
  static void TearDownTestSuite() {
    delete relief_;
    delete heights_;
    delete file_;
  }
  // The height of vertex [i][j] as the scene reads it: the byte at 16384 - 128 i - j.
  static int At(int i, int j) { return (*file_)[16384 - 128 * i - j]; }
  // How far the face stands out toward the side the scene tumbles on.
  static int Relief(int i, int j) { return (*relief_)[i * 128 + j]; }
  static std::vector<uint8_t>* relief_;
  static std::vector<uint8_t>* heights_;
  static std::vector<uint8_t>* file_;
};
std::vector<uint8_t>* FaceMap::relief_;
std::vector<uint8_t>* FaceMap::heights_;
std::vector<uint8_t>* FaceMap::file_;

// The face's middle line runs along grid j = 49.5; j = 49 and j = 50 mirror each other.
constexpr int kMiddleJ = 49;
int Mirrored(int j) { return 99 - j; }

TEST_F(FaceMap, FileHoldsEveryVertexAtItsOffsetAndNothingAtOffsetZero) {
  ASSERT_EQ(file_->size(), 16385u);
  EXPECT_EQ((*file_)[0], 0);
  // A corner of each kind: the last byte is [0][0], offset 1 is [127][127], offset 16257 is [0][127].
  for (auto [i, j] : {std::pair{0, 0}, {127, 127}, {0, 127}, {127, 0}, {64, 30}, {30, 64}})
    EXPECT_EQ(At(i, j), (*heights_)[i * 128 + j]) << i << "," << j;
  EXPECT_EQ(file_->back(), (*heights_)[0]);
  EXPECT_EQ((*file_)[1], (*heights_)[127 * 128 + 127]);
}

TEST_F(FaceMap, TheFaceIsCarvedIntoAPlateThatStandsOnFlatGround) {
  for (int k = 0; k < 128; ++k) {
    EXPECT_EQ(At(0, k), 0);
    EXPECT_EQ(At(127, k), 0);
    EXPECT_EQ(At(k, 0), 0);
    EXPECT_EQ(At(k, 127), 0);
  }
  EXPECT_LE(*std::max_element(heights_->begin(), heights_->end()), kFacePlateHeight);
  EXPECT_GE(*std::max_element(heights_->begin(), heights_->end()), kFacePlateHeight - 2);
  EXPECT_EQ(*std::max_element(relief_->begin(), relief_->end()), kFacePlateHeight);
  // Wherever the face stands out, the stored height is the plate's less the relief: seen from below the
  // plane the surface is the face. Its highest point, the tip of the nose, is cut down to the ground.
  int onFace = 0;
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j < 128; ++j)
      if (Relief(i, j) > 8) {
        ++onFace;
        EXPECT_EQ(At(i, j) + Relief(i, j), kFacePlateHeight) << i << "," << j;
      }
  EXPECT_GT(onFace, 128 * 128 / 8);  // the face fills much of the grid
  EXPECT_LT(onFace, 128 * 128 / 2);
  int plate = std::count_if(heights_->begin(), heights_->end(), [](uint8_t h) { return h > 4; });
  EXPECT_LT(plate, 128 * 128 * 3 / 4);  // and ground is left around the plate
}

TEST_F(FaceMap, TheFaceIsMirrorSymmetricAcrossItsMiddleLine) {
  int worst = 0;
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j <= kMiddleJ; ++j) {
      worst = std::max(worst, std::abs(At(i, j) - At(i, Mirrored(j))));
      worst = std::max(worst, std::abs(Relief(i, j) - Relief(i, Mirrored(j))));
    }
  EXPECT_LE(worst, 1);
}

TEST_F(FaceMap, FeaturesStandWhereAFaceHasThem) {
  // Along the middle line the nose stands out most, with the mouth and chin below it, the forehead above.
  int noseI = 0;
  for (int i = 0; i < 128; ++i)
    if (Relief(i, kMiddleJ) > Relief(noseI, kMiddleJ)) noseI = i;
  EXPECT_EQ(Relief(noseI, kMiddleJ), kFacePlateHeight);
  EXPECT_GT(noseI, 64);  // below the middle of the face: the forehead is at small i
  EXPECT_LT(noseI, 80);
  // Down a line through each eye (about 0.3 face widths beside the middle line) the socket is the deepest
  // point between the brow above and the cheek below, lower than both and than the nose's bridge between
  // the eyes; the two sockets mirror each other.
  const int eyeJ = kMiddleJ + 11, otherJ = Mirrored(eyeJ);
  auto deepestDown = [&](int j) {
    int best = noseI - 20;
    for (int i = noseI - 20; i <= noseI - 5; ++i)
      if (Relief(i, j) < Relief(best, j)) best = i;
    return best;
  };
  auto highestDown = [&](int j, int from, int to) {
    int best = 0;
    for (int i = from; i <= to; ++i) best = std::max(best, Relief(i, j));
    return best;
  };
  const int eyeI = deepestDown(eyeJ);
  EXPECT_GT(eyeI, noseI - 20);  // a true hollow, not the window's edge
  EXPECT_LT(eyeI, noseI - 5);
  EXPECT_NEAR(eyeI, deepestDown(otherJ), 1);  // a flat-bottomed socket may have its lowest byte in two places
  const int step = kFacePlateHeight / 12;
  EXPECT_GT(highestDown(eyeJ, eyeI - 10, eyeI - 1), Relief(eyeI, eyeJ) + step);   // brow
  EXPECT_GT(highestDown(eyeJ, eyeI + 1, eyeI + 12), Relief(eyeI, eyeJ) + step);  // cheek
  EXPECT_GT(Relief(eyeI, kMiddleJ), Relief(eyeI, eyeJ) + 2 * step);             // nose bridge between the eyes
  // Below the nose, down the middle line: upper lip, the mouth's line, lower lip, the fold under it, chin.
  auto extreme = [&](int from, int to, bool highest) {
    int best = from;
    for (int i = from; i <= to; ++i)
      if (highest ? Relief(i, kMiddleJ) > Relief(best, kMiddleJ) : Relief(i, kMiddleJ) < Relief(best, kMiddleJ))
        best = i;
    return best;
  };
  int upperLip = extreme(noseI + 6, noseI + 10, true);
  int mouth = extreme(upperLip + 1, upperLip + 3, false);
  int lowerLip = extreme(mouth + 1, mouth + 4, true);
  int fold = extreme(lowerLip + 1, lowerLip + 7, false);
  int chin = extreme(fold + 1, fold + 10, true);
  EXPECT_GT(Relief(upperLip, kMiddleJ), Relief(mouth, kMiddleJ) + 1);
  EXPECT_GT(Relief(lowerLip, kMiddleJ), Relief(mouth, kMiddleJ) + 1);
  EXPECT_GT(Relief(chin, kMiddleJ), Relief(fold, kMiddleJ) + 1);
  EXPECT_LT(Relief(extreme(noseI, upperLip, false), kMiddleJ), Relief(upperLip, kMiddleJ));  // under the nose
  EXPECT_LT(chin, 110);
}

TEST_F(FaceMap, TheScenesLowFlightPassesOverTheSolidFace) {
  // From the moment the relief is full (T = -5.2) to the first cut (T = 6) the camera flies at eye
  // (13 sin(T/10), 2 - (T + 2)^2 / 50, 10 cos(T/10) - 9) in the scene's world, which is the grid's
  // (x, y, z) = (10 cos(T/10) - 9, 13 sin(T/10), 2 - (T + 2)^2 / 50). The surface under it, interpolated
  // between the four vertices around, must stay below it with room to spare.
  double leastClearance = 1e9, at = 0;
  for (double t = -5.2; t < 6; t += 0.05) {
    double x = 10 * std::cos(t / 10) - 9, y = 13 * std::sin(t / 10), eye = 2 - (t + 2) * (t + 2) / 50;
    double gi = (x + 12.8) * 5, gj = (y + 12.8) * 5;
    int i = static_cast<int>(gi), j = static_cast<int>(gj);
    double fi = gi - i, fj = gj - j;
    double surface = ((At(i, j) * (1 - fj) + At(i, j + 1) * fj) * (1 - fi) +
                      (At(i + 1, j) * (1 - fj) + At(i + 1, j + 1) * fj) * fi) /
                     64;
    if (eye - surface < leastClearance) leastClearance = eye - surface, at = t;
  }
  EXPECT_GT(leastClearance, 0.2) << "at T = " << at;
}

TEST(FacePicture, IsAJpegOfPowerOfTwoSideThatLiesOverTheRelief) {
  std::vector<uint8_t> jpeg = EncodeJpeg(FacePicture());
  ASSERT_FALSE(jpeg.empty());
  tjhandle handle = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  ASSERT_EQ(tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling, &colourspace), 0);
  EXPECT_EQ(width, 256);
  EXPECT_EQ(height, 256);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  ASSERT_EQ(tjDecompress2(handle, jpeg.data(), jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0), 0);
  tjDestroy(handle);

  // Where the scene puts texture (i/127, j/127) on vertex [i][j], the picture must show skin over the
  // face and the dark ground around it. The texture's s (columns) follows i, t (rows) follows j;
  // the outline is not symmetric along i (narrow chin), so a transposed or flipped picture fails here.
  std::vector<uint8_t> relief = FaceRelief();
  int agree = 0, counted = 0;
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j < 128; ++j) {
      int h = relief[i * 128 + j];
      if (h > 0 && h < 20) continue;  // the rim, where paint and relief blend
      int column = std::min(255, static_cast<int>(i / 127.0 * 256)),
          row = std::min(255, static_cast<int>(j / 127.0 * 256));
      const uint8_t* p = &rgb[(static_cast<size_t>(row) * 256 + column) * 3];
      bool warm = p[0] > p[2] + 25;  // skin and hair are warm; the ground is a cool grey
      agree += warm == (h >= 20);
      ++counted;
    }
  EXPECT_GT(agree, counted * 97 / 100);
}

TEST(FacePicture, SameBytesEveryTime) {
  EXPECT_EQ(EncodeJpeg(FacePicture()), EncodeJpeg(FacePicture()));
  EXPECT_EQ(FaceHeights(), FaceHeights());
  EXPECT_EQ(FaceRelief(), FaceRelief());
}

}  // namespace
