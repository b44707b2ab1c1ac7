// CUBESHOW's arithmetic: the cube table reader, the clock with u one frame behind t, the flare's fades
// through the dark windows, and the values the burst and the washes are drawn with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/cubeshow/cubeshow_scene.h"

using namespace cubeshow_scene;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A whole table whose record n has size n % 1000 and axis code n % 10.
std::string CountingTable() {
  std::string text;
  for (int n = 0; n < CellCount; ++n) {
    char record[8];
    std::snprintf(record, sizeof record, "%03d%d", n % 1000, n % 10);
    text += record;
  }
  return text;
}

void ExpectEmpty(const CubeCell& cell) {
  EXPECT_EQ(cell.size, 0.0f);
  EXPECT_EQ(cell.axisCode, NoSpin);
}

TEST(CubeshowCubeTable, AGoodTableGivesEveryCellItsSizeAndAxisInGridOrder) {
  const CubeTable table = ParseCubeTable(Bytes(CountingTable()));
  EXPECT_EQ(table[CellIndex(0, 0, 0)].size, 0);
  EXPECT_EQ(table[CellIndex(3, 3, 4)].size, 334) << "i outer, j middle, k inner";
  EXPECT_EQ(table[CellIndex(3, 3, 4)].axisCode, 4);
  EXPECT_EQ(table[CellIndex(9, 9, 9)].size, 999);
  EXPECT_EQ(table[CellIndex(9, 9, 9)].axisCode, 9);
  // The first digit is the hundreds.
  EXPECT_EQ(ParseCubeTable(Bytes("5206"))[0].size, 520);
  EXPECT_EQ(ParseCubeTable(Bytes("5206"))[0].axisCode, 6);
}

TEST(CubeshowCubeTable, ShortAndNonDigitRecordsAreEmptyCellsAndTheRestStayInPlace) {
  // Record 0 good, record 1 with a letter, record 2 with a space, record 3 with a sign, record 4 good,
  // record 5 cut short by the end of the data.
  const CubeTable table =
      ParseCubeTable(Bytes("1234"
                           "12a4"
                           "1 34"
                           "-125"
                           "9990"
                           "12"));
  EXPECT_EQ(table[0].size, 123);
  EXPECT_EQ(table[0].axisCode, 4);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    ExpectEmpty(table[n]);
  }
  EXPECT_EQ(table[4].size, 999) << "a bad record does not shift the ones after it";
  EXPECT_EQ(table[4].axisCode, 0);
  for (int n = 5; n < CellCount; ++n) {
    SCOPED_TRACE(n);
    ExpectEmpty(table[n]);
  }
  for (const CubeCell& cell : ParseCubeTable({})) ExpectEmpty(cell);
}

// A folder with a Data folder, the working directory while the test runs.
class CubeTableFile : public testing::Test {
 protected:
  void SetUp() override {
    start = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "talvora-cubes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directory(folder / "Data");
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    std::filesystem::current_path(start);
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& bytes) { std::ofstream(folder / "Data" / "data", std::ios::binary) << bytes; }

  std::filesystem::path start, folder;
};

TEST_F(CubeTableFile, AMissingFileIsReportedAndLeavesEveryCellEmpty) {
  CubeTable table;
  table[7] = CubeCell{500, 2};  // whatever was there before
  EXPECT_FALSE(ReadCubeTable("Data\\data", table));
  for (const CubeCell& cell : table) ExpectEmpty(cell);
}

TEST_F(CubeTableFile, TheFileIsReadAsTextModeSeesIt) {
  // CR LF reads as LF, so a line break after record 0 shifts what follows; byte 0x1A ends the data.
  Write(CountingTable());
  CubeTable table;
  ASSERT_TRUE(ReadCubeTable("data\\data", table));
  EXPECT_EQ(table[CellIndex(3, 3, 4)].size, 334);
  EXPECT_EQ(table[CellIndex(9, 9, 9)].axisCode, 9);

  Write(std::string("1234\r\n0012") + "\x1a" + "5555");
  ASSERT_TRUE(ReadCubeTable("Data/data", table));
  EXPECT_EQ(table[0].size, 123);
  ExpectEmpty(table[1]);  // "\n001": a line feed is not a digit
  ExpectEmpty(table[2]);  // only "2" is left before the end-of-data byte
}

TEST(CubeshowCubeTable, AxisCodesZeroToSixSpinAndOthersDoNot) {
  const struct {
    int code;
    float x, y, z;
  } axes[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 0, 1, 1}, {4, 1, 0, 1}, {5, 1, 1, 0}, {6, 1, 1, 1}};
  for (const auto& a : axes) {
    float axis[3] = {};
    ASSERT_TRUE(SpinAxis(a.code, axis)) << a.code;
    EXPECT_EQ(axis[0], a.x) << a.code;
    EXPECT_EQ(axis[1], a.y) << a.code;
    EXPECT_EQ(axis[2], a.z) << a.code;
  }
  for (int code : {7, 8, 9, NoSpin}) {
    float axis[3] = {};
    EXPECT_FALSE(SpinAxis(code, axis)) << code;
  }
}

TEST(CubeshowClock, TimeRunsTwiceAsFastWhenBenchmarkingAndTheSceneEndsAtU33) {
  EXPECT_FLOAT_EQ(SceneTimeAt(1500, false), 1);
  EXPECT_FLOAT_EQ(SceneTimeAt(750, true), 1);
  // The camera eases in from -15 to 0 at t = 1.4, then flies on linearly.
  EXPECT_FLOAT_EQ(ProgressAt(0), -15);
  EXPECT_NEAR(ProgressAt(0.7f), 15 * std::sin(0.7f * 3.1415f / 2.8f) - 15, 1e-5f);
  EXPECT_NEAR(ProgressAt(1.3999f), 0, 1e-3f);
  EXPECT_FLOAT_EQ(ProgressAt(1.4f), 0);
  EXPECT_FLOAT_EQ(ProgressAt(1.4f + 1.24f), 1);
  // u = 33 at t = 42.32: 63.48 s of music, 31.74 s of the benchmark timer.
  EXPECT_NEAR(ProgressAt(SceneTimeAt(63480, false)), EndProgress, 1e-4f);
  EXPECT_NEAR(ProgressAt(SceneTimeAt(31740, true)), EndProgress, 1e-4f);
}

TEST(CubeshowClock, ULagsTOneFrame) {
  SceneClock clock;
  EXPECT_EQ(clock.t, 0);
  EXPECT_EQ(clock.u, -15);
  clock.Advance(2.0f);
  EXPECT_EQ(clock.t, 2.0f);
  EXPECT_EQ(clock.u, -15) << "from t = 0, the time this frame drew";
  clock.Advance(3.88f);
  EXPECT_FLOAT_EQ(clock.u, ProgressAt(2.0f));
  clock.Advance(50.0f);
  EXPECT_FLOAT_EQ(clock.u, 2) << "t = 3.88 only now";
  // So the frame whose clock first passes t = 42.32 does not end the scene yet; the next one does.
  SceneClock end;
  end.t = 42.3f;
  end.Advance(42.4f);
  EXPECT_LT(end.u, EndProgress);
  end.Advance(42.5f);
  EXPECT_GT(end.u, EndProgress);
}

TEST(CubeshowFlare, FrameRateFactorStaysFiniteWhenNoFrameCameBeforeTOne) {
  EXPECT_FLOAT_EQ(FrameRateFactor(20), 1);
  EXPECT_FLOAT_EQ(FrameRateFactor(40), 0.5f);
  EXPECT_FLOAT_EQ(FrameRateFactor(1), 20);
  EXPECT_FLOAT_EQ(FrameRateFactor(0), 20) << "counted as one frame";
}

TEST(CubeshowFlare, DarkWindowsAreOpenIntervalsOfU) {
  const struct {
    float u;
    bool dark;
  } cases[] = {
      {-1, false},   {0, false},    {0.45f, true}, {0.9f, false},  {1.5f, false}, {2.21f, true},  {3.49f, true},
      {4.8f, true},  {6.1f, false}, {8, true},     {9, false},     {10.4f, true}, {10.8f, false}, {12.8f, true},
      {15.5f, true}, {17, false},   {20.4f, true}, {22.2f, false}, {23, true},    {23.5f, false}, {28, false},
  };
  for (const auto& c : cases) EXPECT_EQ(InDarkWindow(c.u), c.dark) << c.u;
}

TEST(CubeshowFlare, FadesInUpToItsCeilingAndOutInTheDarkWindows) {
  const struct {
    const char* what;
    Flare before;
    float u, factor;
    Flare after;
    float factorAfter;
  } cases[] = {
      {"before the flight: no ceiling, no glow", {0, 0, 0}, -5, 1, {0, 0, 0}, 1},
      {"rising, the glow capped at 255", {10, 0, 250}, 1.5f, 1, {30, 44, 255}, 1},
      {"held at the ceiling", {60, 0, 0}, 1.5f, 1, {44, 44, 40}, 1},
      {"dark: both fall, not below 0", {30, 0, 20}, 2.5f, 1, {10, 74, 0}, 1},
      {"dark between 10 and 10.8: slowed 4.5 times", {100, 0, 100}, 10.4f, 2.25f, {90, 239, 85}, 0.5f},
      {"lit between 10.8 and 12.7: slowed 2 times", {100, 0, 100}, 11.0f, 3, {130, 245, 160}, 1.5f},
      {"a step too small to show at a high frame rate", {100, 0, 100}, 4, 0.04f, {100, 115, 101}, 0.04f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Flare flare = c.before;
    float factor = c.factor;
    StepFlare(flare, c.u, factor);
    EXPECT_EQ(flare.alpha, c.after.alpha);
    EXPECT_EQ(flare.max, c.after.max);
    EXPECT_EQ(flare.glow, c.after.glow);
    EXPECT_FLOAT_EQ(factor, c.factorAfter);
  }
}

TEST(CubeshowFlare, TheCeilingTurnsNegativeAtTheBurstAndTheFlareIsDrawnDark) {
  Flare flare{200, 200, 255};
  float factor = 1;
  StepFlare(flare, 26.69f, factor);
  EXPECT_GE(flare.max, 0);
  EXPECT_FALSE(BurstOn(flare, 26.69f));
  StepFlare(flare, 26.71f, factor);
  EXPECT_LT(flare.max, 0);
  EXPECT_TRUE(BurstOn(flare, 26.71f));
  StepFlare(flare, 30, factor);
  EXPECT_LT(flare.alpha, -50) << "the alpha follows its ceiling";
  // Drawn as a byte it would be near opaque; it is drawn as nothing.
  EXPECT_EQ(FlareByte(flare.alpha), 0);
  EXPECT_EQ(FlareByte(flare.alpha) / 2, 0);
  EXPECT_EQ(FlareByte(0), 0);
  EXPECT_EQ(FlareByte(137), 137);
  EXPECT_EQ(FlareByte(255), 255);
  EXPECT_FALSE(BurstOn(Flare{0, -3, 0}, -1)) << "not before the flight";
}

TEST(CubeshowBurst, FragmentsGrowWithTheirAlpha) {
  EXPECT_FLOAT_EQ(FragmentEdge(0), 0.1f);
  EXPECT_FLOAT_EQ(FragmentEdge(64), 0.35f);
  EXPECT_FLOAT_EQ(FragmentEdge(127), 127 / 128.0f * 0.5f + 0.1f);
}

TEST(CubeshowWashes, FlashesPulsesFieldOfViewFogAndGrey) {
  float alpha = -1;
  const struct {
    float t;
    bool on;
    float alpha;
  } flashes[] = {{0, true, 1},     {0.25f, true, 0.5f}, {1, false, 0},        {2.1f, false, 0},  {2.6f, true, 0.9f},
                 {3.1f, false, 0}, {12.2f, false, 0},   {12.75f, true, 0.9f}, {13.25f, false, 0}};
  for (const auto& f : flashes) {
    EXPECT_EQ(WhiteFlash(f.t, &alpha), f.on) << f.t;
    if (f.on) {
      EXPECT_NEAR(alpha, f.alpha, 1e-4f) << f.t;
    }
  }
  // Out to 95 degrees in one unit of t, back to 45 over five.
  EXPECT_FALSE(WidensView(22.3f));
  EXPECT_TRUE(WidensView(22.31f));
  EXPECT_NEAR(FieldOfView(22.3f), 45, 1e-3f);
  EXPECT_NEAR(FieldOfView(23.3f - 1e-4f), 95, 1e-2f);
  EXPECT_NEAR(FieldOfView(23.3f), 95, 1e-3f);
  EXPECT_NEAR(FieldOfView(28.3f - 1e-4f), 45, 1e-2f);
  EXPECT_FALSE(WidensView(28.3f));
  // The fog thickens from its usual 0.025 and white washes in until the grey takes over at u = 32.5.
  EXPECT_FLOAT_EQ(FogDensityAt(WashFrom), 0.025f);
  EXPECT_FLOAT_EQ(FogDensityAt(32.5f), 0.0325f);
  EXPECT_FLOAT_EQ(WashAlpha(WashFrom), 0);
  EXPECT_FLOAT_EQ(WashAlpha(GreyFrom), 1);
  EXPECT_FLOAT_EQ(GreyLevel(GreyFrom), 1);
  EXPECT_FLOAT_EQ(GreyLevel(32.75f), 0.5f);
  EXPECT_FLOAT_EQ(GreyLevel(EndProgress), 0);
}

TEST(CubeshowSparks, ASparkFliesInAndHasArrivedOnceItsTravelPassesItsOffset) {
  Spark spark;
  spark.offset = 0.5f;
  spark.speed = 0.5f;
  spark.birth = 1000;
  EXPECT_EQ(SparkTravel(spark, 1000), 0);
  EXPECT_FLOAT_EQ(SparkRadius(spark, 0), 0.175f);
  // Travel (age^2 x speed x 1.5 / 10^6) reaches the offset 0.5 at an age of about 816 ms.
  EXPECT_FLOAT_EQ(SparkTravel(spark, 2000), 0.75f);
  EXPECT_GT(SparkRadius(spark, SparkTravel(spark, 1800)), 0);
  EXPECT_LT(SparkRadius(spark, SparkTravel(spark, 1820)), 0);
  for (int i = 0; i < 200; ++i) {
    SpawnSpark(spark, 4321);
    ASSERT_EQ(spark.birth, 4321);
    ASSERT_LT(spark.angle, 360u);
    ASSERT_TRUE(spark.offset >= 0 && spark.offset < 1);
    ASSERT_TRUE(spark.speed >= 0 && spark.speed < 0.75f);
    ASSERT_TRUE(spark.size >= 0.05f && spark.size < 0.4f);
  }
}

}  // namespace
