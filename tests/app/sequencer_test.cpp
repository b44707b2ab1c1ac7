/*
 * Drives RunMainLoop through recording fakes to check the order and timing of the sequencer's
 * calls. Each fake logs its call with framesSwapped, the number of swaps so far, so a call's frame
 * tells which pass of the loop it happened in. MakeParts builds one Init, Draw and Release triple
 * per scene index from templates. fakeLoop adds a poll that hands out scheduled events by frame, a
 * swap that advances the fixed-step clock and a resize recorder. All of this is global state,
 * which SequencerTest's SetUp resets with a 10 ms step per swap.
 */
#include "app/sequencer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "core/clock.h"
#include "core/frame_timer.h"

namespace {

// Recording fakes: every call is logged with the number of the frame (swap) it happened in.
struct Call {
  std::string what;
  int frame;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
int framesSwapped = 0;
// Counted by FakeLoadingDraw; the loading screen ends on this draw.
int loadingFrames = 3;        // frames the loading screen lasts
// Read by FakeDraw<k>: scene k's SceneState moves on at the draw that reaches this count. SetUp
// sets every scene to 1.
int sceneFrames[SceneCount];  // frames each scene lasts
// Draws since the last Init; each Init resets it, so the counts in sceneFrames are per scene.
int framesIntoScene = 0;
bool pinSucceeds = true;
std::deque<std::pair<int, ProgramEvent>> scheduledEvents;  // (frame, event)
// Width and height from the last resize, passed through unchanged even when one is zero.
int resizedTo[2] = {0, 0};

void Record(const std::string& what) { calls.push_back({what, framesSwapped}); }

int FakeLoadingInit() {
  Record("loading init");
  framesIntoScene = 0;
  return 1;
}
bool loadingStepSucceeds = true;
bool FakeLoadingStep() { return loadingStepSucceeds; }
// Setting SceneState to -2 on the loadingFrames-th draw is what hands control from the loading
// screen to the scenes.
void FakeLoadingDraw() {
  Record("loading draw");
  if (++framesIntoScene == loadingFrames) SceneState = -2;
}

template <int k>
int FakeInit() {
  Record("init " + std::to_string(k));
  framesIntoScene = 0;
  return 0;  // the sequencer ignores the result
}
template <int k>
void FakeDraw() {
  Record("draw " + std::to_string(k));
  // In benchmark mode the scene's first draw restarts GlobalTimer, so a measured duration runs
  // from the first frame, after any title card.
  if (framesIntoScene == 0 && Settings.benchmark) GlobalTimer.Restart();
  if (++framesIntoScene == sceneFrames[k]) ++SceneState;
}
template <int k>
void FakeRelease() {
  Record("release " + std::to_string(k));
}
bool FakePin() {
  Record("pin");
  return pinSucceeds;
}
// Like the real card, three seconds of the clock pass in frames of the card's own.
void FakeTitleCard(int n) {
  Record("card " + std::to_string(n));
  for (int frame = 0; frame < 300; ++frame) AdvanceFrameClock();
}

template <int... k>
SequencerParts MakeParts(std::integer_sequence<int, k...>) {
  return SequencerParts{FakeLoadingInit, FakeLoadingStep,
                        FakeLoadingDraw, {{FakeInit<k>, FakeDraw<k>, FakeRelease<k>}...},
                        FakePin,         FakeTitleCard};
}
const SequencerParts fakeParts = MakeParts(std::make_integer_sequence<int, SceneCount>());

bool FakePoll(ProgramEvent* event) {
  // Each call hands out at most one event, and only once its frame number is reached. Events for
  // the same frame come out one per poll in the order they were scheduled.
  if (scheduledEvents.empty() || scheduledEvents.front().first > framesSwapped) return false;
  *event = scheduledEvents.front().second;
  scheduledEvents.pop_front();
  return true;
}
void FakeSwap() {
  ++framesSwapped;
  // Advancing the clock on each swap makes frame counts and program time agree: n swaps are n*10
  // ms.
  AdvanceFrameClock();
}
void FakeResize(int width, int height) {
  resizedTo[0] = width;
  resizedTo[1] = height;
}
const MainLoopParts fakeLoop{&fakeParts, FakePoll, FakeSwap, FakeResize};

ProgramEvent Ending(int code) {
  ProgramEvent event;
  event.kind = ProgramEvent::Kind::Ending;
  event.code = code;
  return event;
}

class SequencerTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talvora-sequencer-XXXXXX";
    folder = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    SetClockForTesting(1.0, 10.0);  // every swap is 10 ms
    ResetSequencer();
    Settings = RunSettings{};
    for (int& d : SceneDuration) d = 0;
    for (int& f : sceneFrames) f = 1;
    calls.clear();
    scheduledEvents.clear();
    framesSwapped = 0;
    loadingFrames = 3;
    pinSucceeds = true;
    loadingStepSucceeds = true;
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    SetClockForTesting(1.0, 0.0);
    ResetSequencer();
    Settings = RunSettings{};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.what);
    return names;
  }
  // Frame of the first matching call, or -1 when the call never happened.
  int FrameOf(const std::string& what) const {
    for (const Call& c : calls)
      if (c.what == what) return c.frame;
    return -1;
  }
  std::string folder;
  std::filesystem::path previous;
};

TEST_F(SequencerTest, DemoWalksEverySceneAndChainsThemInOnePass) {
  // With scene 4 lasting 5 frames, scenes 0 to 4 start in frame 2. Scene 4's last draw comes in
  // frame 6, where scenes 5 to 11 all start, so "init 5" = "init 4" + 4 = 6.
  sceneFrames[4] = 5;
  Settings.loop = true;
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_FALSE(result.affinityFailed);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(SceneState, SceneStateEnd);

  std::vector<std::string> expected = {"loading init", "loading draw", "loading draw", "loading draw", "pin"};
  for (int k = 0; k < SceneCount; ++k) {
    expected.push_back("init " + std::to_string(k));
    for (int f = 0; f < sceneFrames[k]; ++f) expected.push_back("draw " + std::to_string(k));
  }
  EXPECT_EQ(Names(), expected);
  // The loading screen's end, INTRO's Init and first Draw share one pass; so do each scene's last
  // Draw and the next scene's Init and first Draw.
  EXPECT_EQ(FrameOf("loading init"), 0);
  EXPECT_EQ(FrameOf("init 0"), 2);
  EXPECT_EQ(FrameOf("draw 0"), 2);
  EXPECT_EQ(FrameOf("init 1"), 2);
  EXPECT_EQ(FrameOf("init 4"), 2);
  EXPECT_EQ(FrameOf("init 11"), 6);
  EXPECT_EQ(FrameOf("init 5"), FrameOf("init 4") + 4);
  // State 22 ends the run without a further swap.
  EXPECT_EQ(framesSwapped, calls.back().frame);
  // loop.txt is written only when the loop setting is on and the run is not a benchmark.
  EXPECT_TRUE(std::filesystem::exists("loop.txt"));
}

TEST_F(SequencerTest, DemoWithoutLoopFlagLeavesNoMarker) {
  RunMainLoop(fakeLoop);
  EXPECT_EQ(SceneState, SceneStateEnd);
  EXPECT_FALSE(std::filesystem::exists("loop.txt"));
}

TEST_F(SequencerTest, BenchmarkWithNoSceneEndsAfterTheLoadingScreen) {
  Settings.benchmark = true;
  Settings.loop = true;  // never honoured in benchmark mode
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_EQ(result.exitCode, 0);
  std::vector<std::string> expected = {"loading init", "loading draw", "loading draw", "loading draw",
                                       "pin",          "init 0",       "release 0"};
  EXPECT_EQ(Names(), expected);
  // With no scene selected, INTRO is still initialised and is released in the same pass, frame 2.
  EXPECT_EQ(FrameOf("release 0"), 2);
  for (int k = 0; k < SceneCount; ++k) EXPECT_EQ(SceneDuration[k], 0) << k;
  EXPECT_FALSE(std::filesystem::exists("loop.txt"));
}

TEST_F(SequencerTest, BenchmarkOnlyOutro) {
  Settings.benchmark = true;
  Settings.sceneSelected[11] = true;
  // 400 frames run from the first draw to the 400th, 399 swaps apart, which gives 3990 ms.
  sceneFrames[11] = 400;  // 3990 ms from its first frame to the pass that ends it
  RunMainLoop(fakeLoop);
  std::vector<std::string> names = Names();
  std::vector<std::string> head(names.begin(), names.begin() + 9);
  std::vector<std::string> expectedHead = {"loading init", "loading draw", "loading draw", "loading draw", "pin",
                                           "init 0",       "release 0",    "card 12",      "init 11"};
  EXPECT_EQ(head, expectedHead);
  EXPECT_EQ(names.size(), 9u + 400u);
  for (int k = 0; k < SceneCount - 1; ++k) EXPECT_EQ(SceneDuration[k], 0) << k;
  // The outro's measurement drops 3000 ms of lead-in: 3990 - 3000 = 990.
  EXPECT_NEAR(SceneDuration[11], 3990 - 3000, 1);  // the timer's float resolution may cost 1 ms
}

TEST_F(SequencerTest, BenchmarkStoresDurationsAtTheNextInitState) {
  Settings.benchmark = true;
  Settings.sceneSelected[0] = Settings.sceneSelected[1] = Settings.sceneSelected[2] = true;
  Settings.sceneSelected[7] = true;
  sceneFrames[0] = 200;
  sceneFrames[1] = 300;
  sceneFrames[2] = 10;
  sceneFrames[7] = 250;
  RunMainLoop(fakeLoop);
  EXPECT_NEAR(SceneDuration[0], 1990 - 1500, 1);
  EXPECT_NEAR(SceneDuration[1], 2990 - 1500, 1);
  // Scene 2's measurement is 33500 whatever its length; here it ran 10 frames, and the
  // MeasuredSceneDuration table gives the same constant.
  EXPECT_EQ(SceneDuration[2], 33500);
  EXPECT_NEAR(SceneDuration[7], 2490 - 1500, 1);
  EXPECT_EQ(SceneDuration[3], 0);
  // INTRO selected: released only at exit, not by the sequencer.
  EXPECT_EQ(FrameOf("release 0"), -1);
}

TEST_F(SequencerTest, BenchmarkShowsEachSelectedScenesCardRightBeforeItsInit) {
  Settings.benchmark = true;
  for (int k : {0, 2, 3, 11}) Settings.sceneSelected[k] = true;
  sceneFrames[0] = 200;
  sceneFrames[2] = 2;
  sceneFrames[3] = 100;
  RunMainLoop(fakeLoop);
  std::vector<std::string> withoutDraws;
  for (const std::string& name : Names())
    if (name.rfind("draw", 0) != 0) withoutDraws.push_back(name);
  std::vector<std::string> expected = {"loading init", "loading draw", "loading draw", "loading draw", "pin",
                                       "init 0",       "card 1",       "card 3",       "init 2",       "card 4",
                                       "init 3",       "card 12",      "init 11"};
  EXPECT_EQ(withoutDraws, expected);
  // INTRO's card comes after its Init (which builds the overlay's font) and before its first frame; every
  // other card shares the pass of the previous scene's last frame.
  ASSERT_GE(Names().size(), 8u);
  EXPECT_EQ(Names()[7], "draw 0");
  // Scene 0's 200 draws span 199 frames after the first, and card 3 comes in the pass of its last
  // draw.
  EXPECT_EQ(FrameOf("card 3"), FrameOf("draw 0") + 199);
  EXPECT_EQ(FrameOf("card 4"), FrameOf("draw 2") + 1);
  // Each scene's clock starts at its first frame, after its card: the card's three seconds are not measured.
  EXPECT_NEAR(SceneDuration[0], 1990 - 1500, 1);
  // 100 frames of scene 3 are 990 ms, less its 500 ms lead-in.
  EXPECT_NEAR(SceneDuration[3], 990 - 500, 1);
}

TEST(MeasuredSceneDuration, TableOfLeadInsAndConstants) {
  const int32_t expected[SceneCount] = {8500, 8500, 33500, 9500, -499, 7250, 29500, 8500, 8500, 8500, 6000, 7000};
  for (int k = 0; k < SceneCount; ++k) EXPECT_EQ(MeasuredSceneDuration(k, 10000.9), expected[k]) << k;
  // For scene 0 the lead-in is 1500 ms: 1000 - 1500 = -500, and 1499.5 - 1500 = -0.5 truncates to
  // 0. Scene 4's -499 likewise comes from 10000.9 - 10500.
  EXPECT_EQ(MeasuredSceneDuration(0, 1000.0), -500);  // truncated toward zero
  EXPECT_EQ(MeasuredSceneDuration(0, 1499.5), 0);
}

TEST_F(SequencerTest, KeyPressEndsTheRunAtAnyState) {
  struct Case {
    int frame;
    int expectedState;
  } cases[] = {{0, -4}, {1, -3}, {3, -1}, {4, 1}, {14, 21}};
  for (const Case& c : cases) {
    // SetUp and TearDown wrap each case so its globals and folder start fresh; the fixture's own
    // pair also wraps the whole test.
    SetUp();
    for (int& f : sceneFrames) f = 2;
    scheduledEvents.push_back({c.frame, Ending(0x1B)});
    LoopResult result = RunMainLoop(fakeLoop);
    EXPECT_EQ(result.exitCode, 0x1B) << c.frame;
    EXPECT_EQ(SceneState, c.expectedState) << c.frame;
    TearDown();
  }
}

TEST_F(SequencerTest, PackMode1IgnoresEndingEventsOnlyOnTheLoadingScreen) {
  Settings.benchmark = true;
  Settings.packMode = 1;
  Settings.sceneSelected[3] = true;
  sceneFrames[3] = 10;
  // Events at frames 0 and 1 arrive while the loading screen runs and are ignored in pack mode 1;
  // the one at frame 6, during scene 3, ends the run.
  scheduledEvents.push_back({0, Ending(0x20)});  // before the loading screen starts
  scheduledEvents.push_back({1, Ending(0x01)});  // during it
  scheduledEvents.push_back({6, Ending(0x41)});  // in LOGO
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_EQ(result.exitCode, 0x41);
  EXPECT_EQ(SceneState, 5);
  // With only scene 3 selected it starts in frame 2, the pass where the loading screen ends.
  EXPECT_EQ(FrameOf("init 3"), 2);
}

TEST_F(SequencerTest, ResizeEventsReachTheViewportAndNeverEndTheRun) {
  ProgramEvent resize;
  resize.kind = ProgramEvent::Kind::Resize;
  resize.width = 800;
  resize.height = 0;
  ProgramEvent other;
  scheduledEvents.push_back({1, resize});
  // A default-constructed event, like the resize, must not end the run.
  scheduledEvents.push_back({1, other});
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(SceneState, SceneStateEnd);
  EXPECT_EQ(resizedTo[0], 800);
  EXPECT_EQ(resizedTo[1], 0);
}

TEST_F(SequencerTest, AffinityFailureStopsBeforeIntro) {
  pinSucceeds = false;
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_TRUE(result.affinityFailed);
  // A failed pin stops the run after the loading screen, before INTRO's Init.
  EXPECT_EQ(FrameOf("init 0"), -1);
}

TEST_F(SequencerTest, FailedLoadingStepEndsTheRunBeforeThatFramesDraw) {
  loadingStepSucceeds = false;
  LoopResult result = RunMainLoop(fakeLoop);
  EXPECT_TRUE(result.loadingPackFailed);
  EXPECT_FALSE(result.affinityFailed);
  // The failed step comes before the frame's first loading draw, so only the init was recorded and
  // no swap happened.
  EXPECT_EQ(Names(), std::vector<std::string>{"loading init"});
  EXPECT_EQ(framesSwapped, 0);
}

TEST_F(SequencerTest, ExitReleasesEveryScene) {
  SceneState = 9;  // SHIP running
  // Every scene is released in index order whatever the current state, and SceneState is left at
  // -2.
  ReleaseAllScenes(fakeParts);
  std::vector<std::string> expected;
  for (int k = 0; k < SceneCount; ++k) expected.push_back("release " + std::to_string(k));
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(SceneState, -2);
  calls.clear();
  ReleaseCurrentScene(fakeParts, false);  // an init state: nothing to release
  SceneState = -3;
  // With the flag false at state -2 or true at state -3, ReleaseCurrentScene releases nothing.
  ReleaseCurrentScene(fakeParts, true);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
