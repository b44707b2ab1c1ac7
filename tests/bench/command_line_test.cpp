/*
 * Checks ParseCommandLine on whole command-line strings and BuildCommandLine on argument lists.
 * Each case goes through Parse, which resets the global Settings, parses and captures standard
 * error, so the result code, the exact message and the fields left in Settings can all be
 * compared. Settings is read back only right after the Parse that filled it, because the next
 * Parse clears it again. The last test feeds BuildCommandLine's output back to the parser, so both
 * sides must agree on quoting.
 */
#include "bench/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/program_state.h"

namespace {

// The code ParseCommandLine returned, next to the text it printed; an empty message means nothing
// was printed.
struct Parsed {
  int result;
  std::string message;  // what went to standard error
};

// Parses from a heap buffer of exactly the line's size, so a read past its end shows under the sanitizers.
Parsed Parse(const std::string& line) {
  // Each parse starts from default settings, so a field set by an earlier case cannot pass for one
  // set by this line.
  Settings = RunSettings{};
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  // Capture starts before the call and is collected once after it, so each message is compared
  // whole.
  testing::internal::CaptureStderr();
  int result = ParseCommandLine(buffer.data());
  return {result, testing::internal::GetCapturedStderr()};
}

// Each error message is wrapped the same way: a fixed lead, the specific text, then a help line.
// An empty specific text still gives both lines.
std::string ErrorText(const std::string& text) {
  return "Error parsing command line: " + text + "\nRun 'talvora --help' for the command line.\n";
}

// Valid prefixes up to where a benchmark expects -s and the demo expects its own commands; the
// trailing blank lets the next command follow straight on.
const std::string benchHead = "talvora -b -r 640x480@16 -f 1 -g 128 ";
const std::string demoHead = "talvora -d -r 800x600@16 -f 0 -g 64 ";

// Lines that end parsing without a run: no arguments, a quoted program path holding blanks, or a
// lone -v, -c or /y switch. Nothing is printed, and text after the switch is not read.
TEST(ParseCommandLine, ResultsWithoutARun) {
  struct Case {
    const char* line;
    int result;
  } cases[] = {
      {"talvora", CommandLineEmpty},
      {"talvora     ", CommandLineEmpty},
      {"\"/opt/my games/talvora\"", CommandLineEmpty},
      {"\"/opt/my games/talvora\"   -v", CommandLineVSyncCheck},
      {"talvora -v", CommandLineVSyncCheck},
      {"talvora /V anything after is not read", CommandLineVSyncCheck},
      {"talvora -c", CommandLineClearResults},
      {"talvora /y", CommandLineListDevices},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.line);
    EXPECT_EQ(parsed.result, c.result) << c.line;
    EXPECT_EQ(parsed.message, "") << c.line;
  }
}

// Each malformed line stops at its first problem. Commands must come in order: r, f, g, then s, d,
// n for a benchmark. A value with no command after it reports a missing delimiter. Depths 15, 22,
// 36 and 1 are refused, brightness stops at 255, and a brightness ending the line, as in '-g 64',
// is refused. Demo lines with an unknown command or a bad or missing value print an empty specific
// text.
TEST(ParseCommandLine, EachErrorEndsWithItsMessage) {
  struct Case {
    std::string line;
    const char* message;
  } cases[] = {
      {"talvora x", "'-' or '/' delimiter is missing."},
      {"talvora -q", "Unrecognized command."},
      {"talvora -", "Unrecognized command."},
      {"talvora -h", "Unrecognized command."},
      {"talvora --help", "Unrecognized command."},  // the program answers a lone --help before parsing
      {"talvora -b -x", "'r' command expected."},
      {"talvora -b r 640x480@16", "'-' or '/' delimiter is missing."},
      {"talvora -b -r 64x480@16", "Unsupported width value ('r' command)."},
      {"talvora -b -r 640y480@16", "Unsupported width value ('r' command)."},
      {"talvora -b -r 640", "Unsupported width value ('r' command)."},
      {"talvora -b -r 640x48@16", "Unsupported height value ('r' command)."},
      {"talvora -b -r 640x480#16", "Unsupported height value ('r' command)."},
      {"talvora -b -r 640x480@15", "Unsupported color depth value ('r' command)."},
      {"talvora -b -r 640x480@22", "Unsupported color depth value ('r' command)."},
      {"talvora -b -r 640x480@36", "Unsupported color depth value ('r' command)."},
      {"talvora -b -r 640x480@1", "Unsupported color depth value ('r' command)."},
      {"talvora -b -r 640x480@16", "'-' or '/' delimiter is missing."},
      {"talvora -b -r 640x480@16 -x", "'f' command expected."},
      {"talvora -b -r 640x480@16 -f x", "Unsupported value for 'f' command."},
      {"talvora -b -r 640x480@16 -f 1 -s", "'g' command expected."},
      {"talvora -b -r 640x480@16 -f 1 -g 300", "Unsupported value for 'g' command."},
      {"talvora -b -r 640x480@16 -f 1 -g 256", "Unsupported value for 'g' command."},
      {"talvora -b -r 640x480@16 -f 1 -g 7-s 1", "Unsupported value for 'g' command."},
      {"talvora -b -r 640x480@16 -f 1 -g 64", "Unsupported value for 'g' command."},
      {"talvora -b -r 640x480@16 -f 1 -g x", "Unsupported value for 'g' command."},
      {benchHead + "-x", "'s' command expected."},
      {benchHead + "-s 0", "Wrong scene number."},
      {benchHead + "-s 1,x", "Wrong scene number."},
      {benchHead + "-s 21 -d 0 -n x", "Wrong scene number."},
      {benchHead + "-s 3,92 -d 0 -n x", "Wrong scene number."},
      {benchHead + "-s 1,2", "'-' or '/' delimiter is missing."},
      {benchHead + "-s 1,12", "'-' or '/' delimiter is missing."},
      {benchHead + "-s 1 -x", "'d' command expected."},
      {benchHead + "-s 1 -d x", "Unsupported value for 'd' command."},
      {benchHead + "-s 1 -d 1 -x", "'n' command expected."},
      {benchHead + "-s 1 -d 1 -n", "Missing benchmark name ('n' command)."},
      {benchHead + "-s 1 -d 1 -n  ::  ", "Missing benchmark name ('n' command)."},
      {demoHead + "-x 1 -f 1 -l 0", ""},
      {demoHead + "-m x -f 1 -l 0", ""},
      {demoHead + "-m 1 -f 1 -l", ""},
      {demoHead + "-m 1 f 1 -l 0", "'-' or '/' delimiter is missing."},
      {"talvora -d -r 800x600@16 -x", "'f' command expected."},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.line);
    EXPECT_EQ(parsed.result, CommandLineError) << c.line;
    EXPECT_EQ(parsed.message, ErrorText(c.message)) << c.line;
  }
}

// 'b' gives pack mode 0, '-f 1' full screen and '-d 1' launchResults; scenes 1 to 12 select every
// index, and the name runs to the end of the line, blank included.
TEST(ParseCommandLine, WellFormedBenchmarkLine) {
  Parsed parsed = Parse("talvora -b -r 1024x768@32 -f 1 -g 128 -s 1,2,3,4,5,6,7,8,9,10,11,12 -d 1 -n test machine");
  ASSERT_EQ(parsed.result, CommandLineRun) << parsed.message;
  EXPECT_TRUE(Settings.benchmark);
  EXPECT_EQ(Settings.packMode, 0);
  EXPECT_EQ(Settings.width, 1024u);
  EXPECT_EQ(Settings.height, 768u);
  EXPECT_EQ(Settings.bitsPerPixel, 32u);
  EXPECT_TRUE(Settings.fullScreen);
  EXPECT_EQ(Settings.brightness, 128);
  for (int k = 0; k < SceneCount; ++k) EXPECT_TRUE(Settings.sceneSelected[k]) << k;
  EXPECT_TRUE(Settings.launchResults);
  EXPECT_STREQ(Settings.benchmarkName, "test machine");
}

// The first -f sets full screen; the second, after -m, turns on sound effects. -m 1 sets music and
// -l 0 leaves looping off.
TEST(ParseCommandLine, WellFormedDemoLine) {
  Parsed parsed = Parse("talvora -d -r 800x600@16 -f 0 -g 64 -m 1 -f 1 -l 0");
  ASSERT_EQ(parsed.result, CommandLineRun) << parsed.message;
  EXPECT_FALSE(Settings.benchmark);
  EXPECT_EQ(Settings.packMode, 0);
  EXPECT_EQ(Settings.width, 800u);
  EXPECT_EQ(Settings.height, 600u);
  EXPECT_EQ(Settings.bitsPerPixel, 16u);
  EXPECT_FALSE(Settings.fullScreen);
  EXPECT_EQ(Settings.brightness, 64);
  EXPECT_TRUE(Settings.music);
  EXPECT_TRUE(Settings.soundEffects);
  EXPECT_FALSE(Settings.loop);
}

// Each of the four letters also sets benchmark, so every line needs the full benchmark sequence.
TEST(ParseCommandLine, ModeLettersSetThePackMode) {
  struct Case {
    char letter;
    int packMode;
  } cases[] = {{'b', 0}, {'i', 1}, {'n', 2}, {'F', 3}};
  for (const Case& c : cases) {
    std::string line = std::string("talvora -") + c.letter + " -r 640x480@16 -f 0 -g 1 -s 1 -d 0 -n x";
    ASSERT_EQ(Parse(line).result, CommandLineRun) << line;
    EXPECT_TRUE(Settings.benchmark);
    EXPECT_EQ(Settings.packMode, c.packMode) << line;
  }
}

TEST(ParseCommandLine, ValueForms) {
  // Four-digit width and height; the character after a four-digit number is not examined.
  ASSERT_EQ(Parse(benchHead + "-s 1 -d 0 -n x").result, CommandLineRun);
  ASSERT_EQ(Parse("talvora -b -r 1280x1024@32 -f 0 -g 0 -s 1 -d 0 -n x").result, CommandLineRun);
  EXPECT_EQ(Settings.width, 1280u);
  EXPECT_EQ(Settings.height, 1024u);
  // Colons may stand between a command and its value; letters in either case.
  ASSERT_EQ(Parse("talvora /B -R:1152X864@24 -F:0 -G:255 -S:5 /D:0 -N: name").result, CommandLineRun);
  EXPECT_EQ(Settings.width, 1152u);
  EXPECT_EQ(Settings.bitsPerPixel, 24u);
  EXPECT_EQ(Settings.brightness, 255);
  EXPECT_STREQ(Settings.benchmarkName, "name");
  // A one-digit brightness followed by its blank.
  ASSERT_EQ(Parse("talvora -b -r 640x480@16 -f 0 -g 7 -s 1 -d 0 -n x").result, CommandLineRun);
  EXPECT_EQ(Settings.brightness, 7);
}

// Scene numbers are 1-based: '2,5,12' sets indexes 1, 4 and 11.
TEST(ParseCommandLine, SceneNumbersAreOneMoreThanTheIndex) {
  ASSERT_EQ(Parse(benchHead + "-s 2,5,12 -d 0 -n x").result, CommandLineRun);
  bool expected[SceneCount] = {false, true, false, false, true, false, false, false, false, false, false, true};
  for (int k = 0; k < SceneCount; ++k) EXPECT_EQ(Settings.sceneSelected[k], expected[k]) << k;
  // "13" selects scene 1 and swallows the 3.
  ASSERT_EQ(Parse(benchHead + "-s 13 -d 0 -n x").result, CommandLineRun);
  EXPECT_TRUE(Settings.sceneSelected[0]);
  for (int k = 1; k < SceneCount; ++k) EXPECT_FALSE(Settings.sceneSelected[k]) << k;
}

// A 3000-character name is cut to fit benchmarkName with room left for its terminating NUL.
TEST(ParseCommandLine, LongBenchmarkNameStaysTerminated) {
  std::string name(3000, 'n');
  ASSERT_EQ(Parse(benchHead + "-s 1 -d 0 -n " + name).result, CommandLineRun);
  EXPECT_EQ(std::strlen(Settings.benchmarkName), size_t(BenchmarkNameSize - 1));
}

// Items holding a blank are quoted. The joined line parses as its first switch, and a quoted path
// alone parses as an empty command line.
TEST(BuildCommandLine, JoinsWithBlanksAndQuotesItemsHoldingOne) {
  const char* plain[] = {"./talvora", "-n", "test", "machine"};
  EXPECT_EQ(BuildCommandLine(4, plain), "./talvora -n test machine");
  const char* spaced[] = {"/opt/my games/talvora", "-v", "two words"};
  std::string line = BuildCommandLine(3, spaced);
  EXPECT_EQ(line, "\"/opt/my games/talvora\" -v \"two words\"");
  EXPECT_EQ(Parse(line).result, CommandLineVSyncCheck);
  const char* alone[] = {"/opt/my games/talvora"};
  EXPECT_EQ(Parse(BuildCommandLine(1, alone)).result, CommandLineEmpty);
}

}  // namespace
