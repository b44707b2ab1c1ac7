// The face map: which byte each vertex takes, a short file's missing bytes, and a file that is not there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/facescape/facescape_scene.h"

using namespace facescape_scene;

namespace {

// The byte written at each offset of the test files: differs between neighbouring offsets and rows.
unsigned char ByteAt(long offset) { return static_cast<unsigned char>((offset * 37 + offset / 128) & 0xff); }

class FaceMapFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "talvora-facemap-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    close(fd);
    path = pattern;
  }
  void TearDown() override { std::filesystem::remove(path); }

  void Write(long length) {
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    for (long o = 0; o < length; ++o) bytes[size_t(o)] = ByteAt(o);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }

  // Some memory that is not a relief, so that a grid left unfilled shows.
  static void Spoil(FaceGrid& grid) {
    for (auto& row : grid)
      for (auto& vertex : row) vertex[0] = vertex[1] = vertex[2] = 99;
  }

  std::string path;
  static FaceGrid grid;
};
FaceGrid FaceMapFile::grid;

TEST_F(FaceMapFile, EachVertexTakesItsByteFromTheEndOfTheFileBackwards) {
  Write(16385);
  Spoil(grid);
  EXPECT_TRUE(ReadFaceGrid(path.c_str(), grid));
  const struct {
    int i, j;
    long offset;
  } cases[] = {
      {0, 0, 16384},                                                  // the file's last byte
      {0, 127, 16257},                                                // the last row of the file belongs to i = 0
      {1, 0, 16256},   {64, 37, 8155}, {127, 0, 128}, {127, 127, 1},  // offset 0 is never read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.i << "][" << c.j << "]");
    EXPECT_EQ(FaceMapOffset(c.i, c.j), c.offset);
    EXPECT_FLOAT_EQ(grid[c.i][c.j][0], float(c.i) / 5 - 12.8f);
    EXPECT_FLOAT_EQ(grid[c.i][c.j][1], float(c.j) / 5 - 12.8f);
    EXPECT_FLOAT_EQ(grid[c.i][c.j][2], float(ByteAt(c.offset)) / 64);
  }
  // The grid's extent: -12.8 to 12.6 in x and y.
  EXPECT_FLOAT_EQ(grid[127][127][0], 12.6f);
  EXPECT_FLOAT_EQ(grid[127][127][1], 12.6f);
}

TEST_F(FaceMapFile, BytesBeyondTheEndOfAShortFileGiveMinusOne) {
  Write(8000);
  Spoil(grid);
  EXPECT_TRUE(ReadFaceGrid(path.c_str(), grid));
  int missing = 0;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      const long offset = FaceMapOffset(i, j);
      const float expected = offset >= 8000 ? -1.0f / 64 : float(ByteAt(offset)) / 64;
      ASSERT_FLOAT_EQ(grid[i][j][2], expected) << "[" << i << "][" << j << "]";
      missing += offset >= 8000 ? 1 : 0;
    }
  }
  EXPECT_EQ(missing, 16384 - 8000 + 1);
}

TEST_F(FaceMapFile, AMissingFileGivesAFlatGridNotWhateverMemoryHeld) {
  std::filesystem::remove(path);
  Spoil(grid);
  EXPECT_FALSE(ReadFaceGrid(path.c_str(), grid));
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      ASSERT_FLOAT_EQ(grid[i][j][0], float(i) / 5 - 12.8f);
      ASSERT_FLOAT_EQ(grid[i][j][1], float(j) / 5 - 12.8f);
      ASSERT_EQ(grid[i][j][2], 0.0f) << "[" << i << "][" << j << "]";
    }
  }
}

TEST(FaceMap, TheForgedReliefIsWholeAndRisesFromThePlane) {
  FaceGrid& grid = faceGrid;
  const std::string path = std::string(TALVORA_BINARY_DIR) + "/content/Data/face.map";
  ASSERT_TRUE(ReadFaceGrid(path.c_str(), grid));
  float lowest = 1000, highest = -1000;
  for (const auto& row : grid)
    for (const auto& vertex : row) {
      lowest = std::min(lowest, vertex[2]);
      highest = std::max(highest, vertex[2]);
    }
  EXPECT_GE(lowest, 0.0f) << "no byte missing";
  EXPECT_GT(highest, 1.0f) << "a relief, not a plane";
  EXPECT_LE(highest, 255.0f / 64);
}

}  // namespace
