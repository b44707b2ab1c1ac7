// The title card before each benchmarked scene: which colours it fades between, what its frames look like,
// and its own three-second loop. GL cases run in the program's own window (make test provides a display).
#include "bench/title_card.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchmark_accumulators.h"
#include "core/clock.h"
#include "core/error_log.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "platform/display_window.h"
#include "render/texture_slot.h"

namespace fs = std::filesystem;

namespace {

TEST(TitleCardFades, EachCardFadesFromItsPredecessorsSuccessorAndToItsScene) {
  // Scenes 2, 3, 6, 7 and 9 start from white, the others from black.
  struct Card {
    int n;
    bool fromWhite, toWhite;
  };
  struct Run {
    const char* name;
    std::vector<Card> cards;
  };
  const Run runs[] = {
      {"every scene: each card stays in its scene's colour",
       {{1, false, false},
        {2, true, true},
        {3, true, true},
        {4, false, false},
        {5, false, false},
        {6, true, true},
        {7, true, true},
        {8, false, false},
        {9, true, true},
        {10, false, false},
        {11, false, false},
        {12, false, false}}},
      {"a first card fades in from black, whatever its scene", {{3, false, true}}},
      {"a first card of a white scene, then a gap", {{2, false, true}, {6, true, true}, {12, true, false}}},
      {"from after WATER (FALL starts white) into OUTRO", {{8, false, false}, {12, true, false}}},
      {"from after LOGO (CRYPT starts black) into SHIP", {{4, false, false}, {6, false, true}}},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    ResetBenchmarkAccumulators();
    for (const Card& card : run.cards) {
      TitleCardFades fades = NextTitleCardFades(card.n);
      EXPECT_EQ(fades.fromWhite, card.fromWhite) << "card " << card.n;
      EXPECT_EQ(fades.toWhite, card.toWhite) << "card " << card.n;
      EXPECT_EQ(PreviousTitleCard, card.n);
    }
  }
  // Only the sequencer's numbers 1..12 name scenes; anything else reads as black instead of past the table.
  ResetBenchmarkAccumulators();
  PreviousTitleCard = 12;
  TitleCardFades outside = NextTitleCardFades(13);
  EXPECT_FALSE(outside.fromWhite);
  EXPECT_FALSE(outside.toWhite);
  ResetBenchmarkAccumulators();
}

// A temporary install folder as working directory, with the error log open and the program's window.
class TitleCardWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talvora-title-card-XXXXXX";
    folder = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(folder);
    fs::create_directory("Data");
    ASSERT_TRUE(OpenErrorLog());
    Settings = RunSettings{};
    Settings.benchmark = true;
    ASSERT_TRUE(OpenDisplayWindow("Talvora", 640, 480, 32, false));
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  void TearDown() override {
    if (folder.empty()) return;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CloseDisplayWindow();
    CloseErrorLog();
    SetClockForTesting(1.0, 0.0);
    ResetBenchmarkAccumulators();
    Settings = RunSettings{};
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // A 64 x 64 card: its top half grey 64, its bottom half grey 128.
  static void MakeCard(const std::string& name) {
    std::string command =
        "convert -size 64x32 xc:'rgb(64,64,64)' -size 64x32 xc:'rgb(128,128,128)' -append "
        "-quality 95 Data/" +
        name;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static int Grey(int x, int y) {  // window coordinates, origin at the bottom left
    unsigned char rgb[3] = {};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return rgb[1];
  }

  static std::string ErrorLogText() {
    std::ifstream in("errlog.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder;
  fs::path previous;
};

TEST_F(TitleCardWindowTest, FramesFadeFromAndToTheirColours) {
  MakeCard("sc5.jpg");
  TextureSlot card;
  ASSERT_TRUE(card.Load("data/sc5.jpg"));
  glClearColor(0, 0, 0, 0);
  SetTitleCardProjection();

  // Sampled inside the picture's top and bottom halves, and in the margin beside it.
  const int topX = 320, topY = 330, bottomY = 150, marginX = 20;
  struct Case {
    int ms;
    TitleCardFades fades;
    int top, bottom, margin;
  };
  const TitleCardFades fromBlackToWhite{false, true}, fromWhiteToBlack{true, false};
  const Case cases[] = {
      {0, fromBlackToWhite, 0, 0, 0},          // all black
      {0, fromWhiteToBlack, 255, 255, 255},    // all white
      {500, fromBlackToWhite, 32, 64, 0},      // half way from black: the picture at half strength
      {500, fromWhiteToBlack, 192, 255, 128},  // half way from white: half of white added
      {1500, fromBlackToWhite, 64, 128, 0},    // the picture as it is
      {1500, fromWhiteToBlack, 64, 128, 0},    {2500, fromBlackToWhite, 192, 255, 128},  // half way to white
      {2500, fromWhiteToBlack, 32, 64, 0},                                               // half way to black
      {3000, fromBlackToWhite, 255, 255, 255}, {3000, fromWhiteToBlack, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ms << " ms, from " << (c.fades.fromWhite ? "white" : "black") << " to "
                                    << (c.fades.toWhite ? "white" : "black"));
    DrawTitleCardFrame(card, c.ms, c.fades);
    EXPECT_NEAR(Grey(topX, topY), c.top, 3);
    EXPECT_NEAR(Grey(topX, bottomY), c.bottom, 3);
    EXPECT_NEAR(Grey(marginX, topY), c.margin, 3);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST_F(TitleCardWindowTest, ShowTitleCardRunsThreeSecondsOfItsOwnTimerAndLeavesGlobalTimerAlone) {
  SetClockForTesting(1.0, 10.0);  // every swapped frame is 10 ms
  MakeCard("sc2.jpg");
  struct Case {
    const char* name;
    int n;
  };
  // A missing picture still gives a three-second card (of the checker texture), without an OpenGL error.
  const Case cases[] = {{"picture in Data", 2}, {"picture missing", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalTimer.Restart();
    const uint64_t startNs = ProgramClockNs();
    ShowTitleCard(c.n);
    // Frames at 0, 10, ..., 3000 ms: the last one shows the card fully faded out.
    EXPECT_NEAR(double(ProgramClockNs() - startNs) / 1e6, 3010.0, 10.0);
    EXPECT_NEAR(GlobalTimer.ElapsedMs(), 3010.0, 10.0);
    EXPECT_EQ(PreviousTitleCard, c.n);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  EXPECT_EQ(ErrorLogText(), "");
}

}  // namespace
