/*
 * Tests the recorder's command-line parsing with ParseRecordOptions, the default picture size
 * chosen from a display with DefaultRecordSize, and the container picked from an output name's
 * extension with ContainerForName. The Parse helper puts a program name in front, so each case
 * lists only what a user types. A refused parse must leave text in problem that contains the
 * case's reason.
 */
#include "tools/record/record_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/record/video_encoder.h"

namespace {

bool Parse(std::vector<const char*> args, RecordOptions& o, std::string* problem) {
  // ParseRecordOptions gets an argv shaped like main's, with the program name at index 0.
  args.insert(args.begin(), "talvora-record");
  return ParseRecordOptions(int(args.size()), args.data(), o, problem);
}

TEST(RecordOptions, DefaultsAreEverySceneAt60FramesAndTheDisplaysSize) {
  RecordOptions o;
  std::string problem;
  ASSERT_TRUE(Parse({"out.mkv"}, o, &problem)) << problem;
  EXPECT_EQ(o.output, "out.mkv");
  EXPECT_EQ(o.framesPerSecond, 60);
  EXPECT_EQ(o.width, 0);
  // Every entry in scenes is true when --scenes is not given.
  for (bool chosen : o.scenes) EXPECT_TRUE(chosen);
}

TEST(RecordOptions, SizeFramesAndScenesAreTaken) {
  RecordOptions o;
  std::string problem;
  // Options may sit before or after OUTPUT; scene numbers are 1-based and in any order.
  ASSERT_TRUE(Parse({"--fps", "25", "out.mp4", "--size", "320x240", "--scenes", "12,4"}, o, &problem)) << problem;
  EXPECT_EQ(o.output, "out.mp4");
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 240);
  EXPECT_EQ(o.framesPerSecond, 25);
  // "12,4" selects indices 11 and 3 and no others.
  for (int k = 0; k < SceneCount; ++k) EXPECT_EQ(o.scenes[size_t(k)], k == 3 || k == 11) << k;
}

TEST(RecordOptions, MistakesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  };
  const Case cases[] = {
      {{}, "missing OUTPUT"},
      {{"a.mkv", "b.mkv"}, "more than one OUTPUT"},
      {{"a.mkv", "--fps"}, "--fps needs a value"},
      {{"a.mkv", "--fps", "0"}, "--fps wants"},
      {{"a.mkv", "--fps", "30x"}, "--fps wants"},
      {{"a.mkv", "--size", "321x240"}, "--size wants"},  // H.264's 4:2:0 pictures need even sides
      {{"a.mkv", "--size", "64x48"}, "--size wants"},    // the program's modes take 3 or 4 digits
      {{"a.mkv", "--size", "640"}, "--size wants"},
      {{"a.mkv", "--scenes", "0"}, "--scenes wants"},
      {{"a.mkv", "--scenes", "13"}, "--scenes wants"},
      {{"a.mkv", "--scenes", "1,,2"}, "--scenes wants"},
      {{"a.mkv", "--scenes", "1,"}, "--scenes wants"},
      {{"a.mkv", "--speed", "2"}, "unknown option --speed"},
      {{"a.mkv", "--speed"}, "unknown option --speed"},  // not "needs a value": it is no option at all
  };
  for (const Case& c : cases) {
    RecordOptions o;
    std::string problem;
    // The reason is matched as a substring of problem, so only its start needs to match the real
    // message.
    EXPECT_FALSE(Parse(c.args, o, &problem)) << c.reason;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST(RecordOptions, DefaultSizeIsTheLargestStandardOneTheDisplayHolds) {
  struct Case {
    int displayWidth, displayHeight, width, height;
  };
  // The display 1280x800 gets 1024x768, because 960 rows do not fit. A 1920x1080 display still
  // gets only 1280x960. A 320x200 display, smaller than every size, gets 640x480.
  const Case cases[] = {{1920, 1080, 1280, 960}, {1280, 1024, 1280, 960}, {1280, 800, 1024, 768},
                        {1024, 768, 1024, 768},  {1000, 700, 800, 600},   {320, 200, 640, 480}};
  for (const Case& c : cases) {
    int width = 0, height = 0;
    DefaultRecordSize(c.displayWidth, c.displayHeight, width, height);
    EXPECT_EQ(width, c.width) << c.displayWidth << "x" << c.displayHeight;
    EXPECT_EQ(height, c.height) << c.displayWidth << "x" << c.displayHeight;
  }
}

TEST(RecordOptions, TheNamesExtensionPicksTheContainer) {
  // Extensions match without regard to case ("MP4"). A bare "mkv" with no dot gives an empty name,
  // as does an unknown ".avi".
  EXPECT_EQ(ContainerForName("/tmp/a.mkv"), "matroska");
  EXPECT_EQ(ContainerForName("demo.MP4"), "mp4");
  EXPECT_EQ(ContainerForName("x/demo.webm"), "webm");
  EXPECT_EQ(ContainerForName("demo.avi"), "");
  EXPECT_EQ(ContainerForName("mkv"), "");
}

}  // namespace
