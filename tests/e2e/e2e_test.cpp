// The real program, run as a user would run it: exit codes, messages on standard error, the files it
// leaves in its install folder. Runs that open a window need a display (make test provides a virtual one).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pack/pack.h"
#include "pack/writer.h"
#include "tests/e2e/install_folder.h"

namespace fs = std::filesystem;

namespace {

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

using install_folder::ReadText;

// Only a run that hangs meets it, not a measure of speed: a whole demo full screen on the software
// rasteriser takes a while on a busy machine, LOGO's 401 frames most of all, and under the sanitizers
// every run is several times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr auto kRunDeadline = std::chrono::seconds(900);
#else
constexpr auto kRunDeadline = std::chrono::seconds(300);
#endif

struct RunResult {
  int exitCode = -1;
  std::string standardError;
};

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    home = install_folder::Make("talvora-e2e");
    scratch = home.string() + "-out";
    fs::create_directory(scratch);
  }
  void TearDown() override {
    fs::remove_all(home);
    fs::remove_all(scratch);
  }

  // Runs a shell script with the program's test environment; $TALVORA is the program.
  RunResult RunScript(const std::string& script, const std::string& timeScale = "1000") {
    fs::path errorFile = scratch / "stderr.txt";
    pid_t child = fork();
    if (child == 0) {
      setenv("TALVORA_BATCH", "1", 1);
      setenv("TALVORA_HOME", home.c_str(), 1);
      setenv("TALVORA_TIME_SCALE", timeScale.c_str(), 1);
      setenv("TALVORA", TALVORA_PROGRAM, 1);
      setenv("TALVORA_SETUP", TALVORA_SETUP_PROGRAM, 1);
      // Machines without a sound card would add the one-line fallback note to every demo run's output.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("TALVORA_CAPTURE_DIR");
      unsetenv("TALVORA_FRAME_MS");
      if (!std::freopen(errorFile.c_str(), "w", stderr)) _exit(126);
      execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    RunResult result;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "timed out: " << script;
        return result;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.standardError = ReadText(errorFile);
    return result;
  }

  RunResult Run(const std::string& arguments, const std::string& timeScale = "1000") {
    return RunScript("exec \"$TALVORA\" " + arguments, timeScale);
  }

  void WriteConfiguration(const std::vector<uint8_t>& bytes) {
    std::ofstream out(home / "talvora11.cfg", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  void ExpectEmptyErrorLog() {
    ASSERT_TRUE(fs::exists(home / "errlog.txt"));
    EXPECT_EQ(fs::file_size(home / "errlog.txt"), 0u) << ReadText(home / "errlog.txt");
  }

  fs::path home;
  fs::path scratch;
};

const char* benchmarkLine = "-b -r 1024x768@32 -f 1 -g 128 -s 1,2,3,4,5,6,7,8,9,10,11,12 -d 0 -n test machine";
const char* fallbackQuestion =
    "Talvora: The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?\n";

TEST_F(EndToEnd, WellFormedBenchmarkRunsToTheEnd) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  RunResult run = Run(benchmarkLine);
  EXPECT_EQ(run.exitCode, 0);
  // 1024 x 768 full screen is not a mode of the virtual display: the question, answered Yes.
  EXPECT_EQ(run.standardError, fallbackQuestion);
  ExpectEmptyErrorLog();
  EXPECT_FALSE(fs::exists(home / "loop.txt"));
}

// With no display to open, or when asked, the program draws off-screen at the requested size; what needs a
// window says so in one line each, and the run ends and writes its results as usual.
TEST_F(EndToEnd, WithoutADisplayTheBenchmarkDrawsOffScreen) {
  const std::string notes =
      "Talvora: off-screen: the display-mode list holds one mode, 640 x 480 x 32 (any -r size draws as asked)\n"
      "Talvora: off-screen: full screen does not apply; drawing at the requested 1024x768\n"
      "Talvora: off-screen: vertical sync does not apply: frames are never shown\n"
      "Talvora: off-screen: brightness (gamma) is left alone: there is no display\n";
  const struct {
    const char* environment;
    std::string firstLine;
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY", ""},
      {"env -u WAYLAND_DISPLAY DISPLAY=:9999", "Talvora: cannot open the display :9999; drawing off-screen\n"},
      {"env TALVORA_OFFSCREEN=1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    fs::remove(home / "results.txt");
    RunResult run =
        RunScript(std::string("exec ") + c.environment + " \"$TALVORA\" -b -r 1024x768@32 -f 1 -g 100 -s 1 -d 0 -n x");
    EXPECT_EQ(run.exitCode, 0);
    // The system's libraries may say something of their own first (Wayland's client on a missing runtime
    // folder, when SDL looks for a display); the program's lines come last, each once.
    const std::string expected = c.firstLine + notes;
    EXPECT_TRUE(run.standardError.ends_with(expected)) << run.standardError;
    EXPECT_EQ(run.standardError.find("Talvora:"), run.standardError.size() - expected.size()) << run.standardError;
    EXPECT_NE(ReadText(home / "results.txt").find("Mode: 1024x768@32"), std::string::npos);
    ExpectEmptyErrorLog();
  }
}

TEST_F(EndToEnd, DemoRunsToTheEndAndMarksACompleteLoopedRun) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  RunResult run = Run("-d -r 800x600@16 -f 0 -g 64 -m 1 -f 1 -l 0");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  ExpectEmptyErrorLog();
  EXPECT_FALSE(fs::exists(home / "loop.txt"));
  EXPECT_FALSE(fs::exists(home / "Data"));  // a demo unpacks and removes again

  // Asked for, the scenes it enters go to the log, one line each.
  run = RunScript("TALVORA_PROGRESS=1 exec \"$TALVORA\" -d -r 640x480@32 -f 0 -g 128 -m 0 -f 0 -l 1");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError,
            "demo  1/12 INTRO\ndemo  2/12 WAVER\ndemo  3/12 FACESCAPE\ndemo  4/12 LOGO\ndemo  5/12 CRYPT\n"
            "demo  6/12 SHIP\ndemo  7/12 CUBESHOW\ndemo  8/12 WATER\ndemo  9/12 FALL\ndemo 10/12 LASERSHOW\n"
            "demo 11/12 SKY\ndemo 12/12 OUTRO\n");
  ASSERT_TRUE(fs::exists(home / "loop.txt"));
  EXPECT_EQ(fs::file_size(home / "loop.txt"), 0u);
  ExpectEmptyErrorLog();
}

TEST_F(EndToEnd, MalformedCommandLinesEndWithTheirMessageAndNoWindow) {
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"x", "'-' or '/' delimiter is missing."},
      {"-q", "Unrecognized command."},
      {"-h", "Unrecognized command."},
      {"--help -b", "Unrecognized command."},  // only a lone --help asks for the usage
      {"-b -r 640x480@15 -f 1", "Unsupported color depth value ('r' command)."},
      {"-b -r 640x480@16 -f 1 -g 300 -s 1", "Unsupported value for 'g' command."},
      {"-b -r 640x480@16 -f 1 -g 128 -s 1,2", "'-' or '/' delimiter is missing."},
      {"-b -r 640x480@16 -f 1 -g 128 -s 1 -d 1 -n", "Missing benchmark name ('n' command)."},
      {"-d -r 800x600@16 -f 0 -g 64 -m x -f 1 -l 0", ""},
  };
  for (const Case& c : cases) {
    RunResult run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments;
    // The one message and the pointer at --help, nothing else: no fall-back question, so no window was asked for.
    EXPECT_EQ(run.standardError, std::string("Error parsing command line: ") + c.message +
                                     "\nRun 'talvora --help' for the command line.\n")
        << c.arguments;
  }
}

TEST_F(EndToEnd, HelpPrintsTheCommandLineAndTouchesNothing) {
  RunResult run = RunScript("exec \"$TALVORA\" --help > " + Quote((scratch / "usage.txt").string()));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  const std::string usage = ReadText(scratch / "usage.txt");
  EXPECT_EQ(usage.rfind("usage: talvora ", 0), 0u) << usage;
  for (const char* shown : {"-b|-i|-n|-f -r WIDTHxHEIGHT@BITS", "10 LASERSHOW", "-m music"})
    EXPECT_NE(usage.find(shown), std::string::npos) << shown;
  EXPECT_FALSE(fs::exists(home / "errlog.txt")) << "the install folder is not even opened";
}

TEST_F(EndToEnd, ServiceCommands) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  RunResult check = Run("-v");
  EXPECT_EQ(check.exitCode, 1);
  const std::string supported =
      "Success: Your video card supports the\nWGL_EXT_swap_control\nextension.\nTalvora will automatically\n"
      "disable VSYNC when running\nin benchmark mode.\n";
  const std::string unsupported =
      "Warning: Your video card does not support the\nWGL_EXT_swap_control extension.\nAs a consequence you will "
      "have to\ndisable VSYNC manually in your\ndriver settings.\n";
  // The check opens a 640 x 480 full-screen window, which the virtual display does not offer.
  EXPECT_TRUE(check.standardError == fallbackQuestion + supported ||
              check.standardError == fallbackQuestion + unsupported)
      << check.standardError;
  EXPECT_EQ(Run("-c").exitCode, 1);
  EXPECT_EQ(Run("/Y").exitCode, 1);
}

TEST_F(EndToEnd, MissingInstallFolder) {
  RunResult run = RunScript("TALVORA_HOME=" + Quote((home / "absent").string()) + " exec \"$TALVORA\" -v");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "Fatal error: Some registry keys are missing.\nPlease reinstall Talvora.\n");
}

std::vector<uint8_t> Configuration(uint8_t brightness, uint8_t mode, uint8_t loop, uint8_t benchmark) {
  std::vector<uint8_t> bytes = {brightness, mode, 0, 0, loop};
  for (int k = 0; k < 12; ++k) bytes.push_back(1);
  bytes.push_back(benchmark);
  return bytes;
}

TEST_F(EndToEnd, ConfigurationFileCases) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  RunResult missing = Run("");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.standardError, "Error: No configuration file found.\nAborting.\n");

  std::vector<uint8_t> exact = Configuration(128, 0, 1, 0);
  WriteConfiguration(std::vector<uint8_t>(exact.begin(), exact.end() - 1));
  RunResult shortFile = Run("");
  EXPECT_EQ(shortFile.exitCode, 0);
  EXPECT_EQ(shortFile.standardError, "Error: Error reading configuration file.\n");

  WriteConfiguration(Configuration(0x1A, 0, 1, 0));
  RunResult endOfData = Run("");
  EXPECT_EQ(endOfData.exitCode, 0);
  EXPECT_EQ(endOfData.standardError, "Error: Error reading configuration file.\n");
  EXPECT_FALSE(fs::exists(home / "loop.txt"));

  // 18 bytes: a demo at mode 0 of the list (the virtual display's own mode, so full screen needs no
  // question), looping: the marker shows the run read the file and went all the way.
  WriteConfiguration(exact);
  RunResult demo = Run("");
  EXPECT_EQ(demo.exitCode, 0);
  EXPECT_EQ(demo.standardError, "");
  EXPECT_TRUE(fs::exists(home / "loop.txt"));
  ExpectEmptyErrorLog();
  fs::remove(home / "loop.txt");

  // The benchmark flag turns the loop flag off.
  WriteConfiguration(Configuration(128, 0, 1, 1));
  EXPECT_EQ(Run("").exitCode, 0);
  EXPECT_FALSE(fs::exists(home / "loop.txt"));

  // A mode index beyond the list keeps 640 x 480, which full screen cannot have here: the question.
  // With "Debug.cfg" (empty) the run is windowed and nothing is asked.
  WriteConfiguration(Configuration(128, 200, 0, 0));
  EXPECT_EQ(Run("").standardError, fallbackQuestion);
  std::ofstream(home / "Debug.cfg").close();
  RunResult windowed = Run("");
  EXPECT_EQ(windowed.exitCode, 0);
  EXPECT_EQ(windowed.standardError, "");
}

TEST_F(EndToEnd, CaptureHookSavesFramesNamedByStateAndClock) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  // A fixed 10 ms step per frame makes the run the same every time: the start-up frame, then the
  // loading screen every 500 ms (its timer restarted on its first frame at 10 ms): 2 s of bars appearing,
  // 147 frames of unpacking, 1 s for the last bar, 1.65 s of fade. The scenes' frames after it are
  // their own business and not looked at here.
  fs::path captures = scratch / "frames";
  RunResult run =
      RunScript("TALVORA_FRAME_MS=10 TALVORA_CAPTURE_DIR=" + Quote(captures.string()) +
                " TALVORA_CAPTURE_EVERY_MS=500 exec \"$TALVORA\" -b -r 640x480@32 -f 0 -g 128 -s 1 -d 0 -n x");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(captures)) {
    std::string name = entry.path().filename();
    if (name.find("_state-4_") != std::string::npos || name.find("_state-3_") != std::string::npos)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"000000_state-4_clock0ms_timer0ms.png"};
  for (int i = 1; i <= 12; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%06d_state-3_clock%dms_timer%dms.png", i, 500 * i, 500 * i - 10);
    expected.push_back(name);
  }
  EXPECT_EQ(names, expected);
}

TEST_F(EndToEnd, SetupToolWritesWhatTheProgramReads) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  // Mode 200 is beyond any list: 640 x 480, which full screen cannot have here, so only a windowed run
  // (Debug.cfg) goes without the question. The loop marker shows the demo read its flags and ran through.
  RunResult written = RunScript(
      "\"$TALVORA_SETUP\" write --mode 200 --music off --effects off --loop on "
      "--benchmark off --name 'a b' && \"$TALVORA_SETUP\" debug on && exec \"$TALVORA\"");
  EXPECT_EQ(written.exitCode, 0) << written.standardError;
  EXPECT_EQ(written.standardError, "");
  EXPECT_TRUE(fs::exists(home / "Debug.cfg"));
  EXPECT_TRUE(fs::exists(home / "loop.txt"));
  const std::vector<uint8_t> expected = {128, 200, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 'a', ' ', 'b'};
  std::string file = ReadText(home / "talvora11.cfg");
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.end()), expected);

  RunResult refused = RunScript("exec \"$TALVORA_SETUP\" write --brightness 26");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(ReadText(home / "talvora11.cfg"), file);  // unchanged
  EXPECT_EQ(RunScript("\"$TALVORA_SETUP\" debug off && exec \"$TALVORA\"").standardError, fallbackQuestion);
}

// A full disk, as a file-size limit on the tool (SIGXFSZ ignored, so the write fails instead of killing it):
// the configuration it had stays, byte for byte, and the tool says which file and why.
TEST_F(EndToEnd, SetupWriteOnAFullDiskKeepsTheOldConfiguration) {
  ASSERT_EQ(RunScript("exec \"$TALVORA_SETUP\" write --name before").exitCode, 0);
  const std::string before = ReadText(home / "talvora11.cfg");
  RunResult full =
      RunScript("trap '' XFSZ; exec prlimit --fsize=200 \"$TALVORA_SETUP\" write --name " + std::string(600, 'n'));
  const std::string line = "talvora-setup: could not write talvora11.cfg: File too large; nothing was changed\n";
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_EQ(full.standardError, line);
  EXPECT_EQ(ReadText(home / "errlog.txt"), line);
  EXPECT_EQ(ReadText(home / "talvora11.cfg"), before);
  for (const auto& entry : fs::directory_iterator(home))
    EXPECT_EQ(entry.path().filename().string().find("talvora11.cfg."), std::string::npos) << entry.path();
}

// Input goes through a virtual X server of the test's own, so no other test's window can take the focus.
// The loading screen lasts 2 s of program time; at a quarter of real speed that is 8 s to press in.
// Its number is searched from a point of its own: servers that other runs on this machine start at the
// same moment would otherwise race for the same number.
std::string WithInput(const std::string& arguments, const std::string& input) {
  std::string firstServer = std::to_string(1000 + getpid() % 30000);
  return "xvfb-run -a -n " + firstServer + " -s '-screen 0 1280x1024x24' sh -c " +
         Quote("\"$TALVORA\" " + arguments +
               " & program=$!\n"
               // A search can fail while another window (the GL start-up's own probe) goes away: retry.
               "for try in $(seq 200); do\n"
               "  window=$(xdotool search --onlyvisible --name '^Talvora$' 2>/dev/null | head -n 1)\n"
               "  [ -n \"$window\" ] && break; sleep 0.1\n"
               "done\n"
               "xdotool mousemove --window \"$window\" 40 40 " +
               input +
               "\n"
               "wait $program");
}

TEST_F(EndToEnd, KeyOrClickEndsTheRunWithItsCode) {
  struct Case {
    const char* input;
    int exitCode;
  } cases[] = {
      {"key Escape", 0x1B}, {"key Return", 0x0D}, {"key q", 0x51},   {"key F5", 0x74},
      {"click 1", 1},       {"click 3", 2},       {"click 2", 0x10},
  };
  for (const Case& c : cases) {
    fs::remove(home / "loop.txt");
    RunResult run = RunScript(WithInput("-d -r 640x480@32 -f 0 -g 128 -m 0 -f 0 -l 1", c.input), "0.25");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.input << "\n" << run.standardError;
    EXPECT_FALSE(fs::exists(home / "loop.txt")) << c.input;  // cut short: no marker
    ExpectEmptyErrorLog();
  }
}

TEST_F(EndToEnd, KeyOnTheLoadingScreenIsIgnoredWithPackMode1) {
  // The same key at the same moment: it ends a "-b" run, and a "-i" run plays on to its end. On the slowed
  // clock the run picks LOGO, whose benchmark counts 400 frames without pauses: the shortest scene.
  struct Case {
    const char* mode;
    int exitCode;
  } cases[] = {{"-b", 0x1B}, {"-i", 0}};
  for (const Case& c : cases) {
    RunResult run = RunScript(
        WithInput(std::string(c.mode) + " -r 640x480@32 -f 0 -g 128 -s 4 -d 0 -n keep", "key Escape"), "0.25");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.mode << "\n" << run.standardError;
    ExpectEmptyErrorLog();
  }
}

// The data packs. The install folder links the build's packs; a case that needs a broken one writes it in
// their place.

constexpr const char* packPassword = "vembrask";
const char* windowedBenchmark = "-b -r 640x480@32 -f 0 -g 128 -s 1 -d 0 -n packs";
const char* windowedDemo = "-d -r 640x480@32 -f 0 -g 128 -m 1 -f 1 -l 0";

std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder));
  std::sort(names.begin(), names.end());
  return names;
}

struct PackFile {
  std::string name;
  std::vector<uint8_t> data;
};

std::vector<PackFile> ReadPack(const fs::path& archive) {
  std::vector<PackFile> files;
  ArchiveEntry* first = nullptr;
  ListPack(archive.c_str(), &first);
  for (ArchiveEntry* entry = first; entry; entry = entry->next) {
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!ExtractPackEntry(&buffer, &size, entry->name, archive.c_str(), packPassword)) ADD_FAILURE() << entry->name;
    files.push_back({entry->name, std::vector<uint8_t>(buffer, buffer + size)});
    std::free(buffer);
  }
  FreePackList(first);
  return files;
}

void WritePack(const fs::path& archive, const std::vector<PackFile>& files) {
  fs::remove(archive);
  PackWriter writer;
  ASSERT_TRUE(writer.Open(archive, packPassword)) << writer.error();
  for (const PackFile& file : files) ASSERT_TRUE(writer.Add(file.name, file.data.data(), uint32_t(file.data.size())));
  ASSERT_TRUE(writer.Close()) << writer.error();
}

class DataPacks : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    if (!fs::exists(home / "data.pk1") || !fs::exists(home / "data.pk2")) GTEST_SKIP() << "the build has no packs";
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
  }
  // Every name both packs hold.
  std::vector<std::string> AllEntryNames() {
    std::vector<std::string> names;
    for (const char* pack : {"data.pk1", "data.pk2"})
      for (const PackFile& file : ReadPack(home / pack)) names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DataPacks, PackModesUnpackAndRemoveAsAsked) {
  const std::vector<std::string> all = AllEntryNames();
  ASSERT_EQ(all.size(), 21u + 147u);

  // -b: unpack both, remove at exit.
  RunResult run = Run(windowedBenchmark);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_FALSE(fs::exists(home / "Data"));

  // -i: unpack both and keep them.
  run = Run(std::string("-i") + (windowedBenchmark + 2));
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(FolderContents(home / "Data"), all);

  // -n: the start-up pack is unpacked again, the loading pack is not, and nothing is removed.
  fs::remove(home / "Data/face.map");
  fs::remove(home / "Data/sc1.jpg");
  run = Run(std::string("-n") + (windowedBenchmark + 2));
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_TRUE(fs::exists(home / "Data/sc1.jpg"));
  EXPECT_FALSE(fs::exists(home / "Data/face.map"));
  EXPECT_EQ(FolderContents(home / "Data").size(), all.size() - 1);

  // -f: nothing unpacked from the loading pack, yet everything both packs name is removed, and the folder.
  run = Run(std::string("-f") + (windowedBenchmark + 2));
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_FALSE(fs::exists(home / "Data"));
  ExpectEmptyErrorLog();
}

TEST_F(DataPacks, BrokenPacksEndWithTheirMessageAndLeaveNothingBehind) {
  const std::vector<PackFile> startup = ReadPack(home / "data.pk2");
  const std::vector<PackFile> loading = ReadPack(home / "data.pk1");
  ASSERT_EQ(startup.size(), 21u);
  ASSERT_EQ(loading.size(), 147u);
  auto without = [](std::vector<PackFile> files) {
    files.pop_back();
    return files;
  };
  auto withExtra = [](std::vector<PackFile> files) {
    files.push_back({"extra.txt", {'x'}});
    return files;
  };
  enum class Breakage { Missing, NotAnArchive, DamagedEntry, OneFewer, OneMore };
  struct Case {
    const char* pack;
    Breakage breakage;
    const char* arguments;
  } cases[] = {
      {"data.pk2", Breakage::Missing, windowedBenchmark}, {"data.pk2", Breakage::NotAnArchive, windowedBenchmark},
      {"data.pk2", Breakage::DamagedEntry, windowedDemo}, {"data.pk2", Breakage::OneFewer, windowedBenchmark},
      {"data.pk2", Breakage::OneMore, windowedBenchmark}, {"data.pk1", Breakage::Missing, windowedBenchmark},
      {"data.pk1", Breakage::NotAnArchive, windowedDemo}, {"data.pk1", Breakage::OneFewer, windowedBenchmark},
      {"data.pk1", Breakage::OneMore, windowedDemo},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.pack) + " case " + std::to_string(int(c.breakage)) + " " + c.arguments;
    const std::vector<PackFile>& files = std::string(c.pack) == "data.pk2" ? startup : loading;
    fs::path pack = home / c.pack;
    fs::remove(pack);
    switch (c.breakage) {
      case Breakage::Missing: break;
      case Breakage::NotAnArchive: std::ofstream(pack) << "not an archive"; break;
      case Breakage::DamagedEntry: {
        WritePack(pack, files);
        std::string bytes = ReadText(pack);
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);  // inside some entry's data
        std::ofstream(pack, std::ios::binary) << bytes;
        break;
      }
      case Breakage::OneFewer: WritePack(pack, without(files)); break;
      case Breakage::OneMore: WritePack(pack, withExtra(files)); break;
    }
    std::vector<std::string> before = FolderContents(home);
    RunResult run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << what;
    EXPECT_EQ(run.standardError, std::string("Error: Error decompressing ") +
                                     (std::string(c.pack) == "data.pk2" ? "Data.pk2" : "Data.pk1") + "\n")
        << what;
    fs::remove(home / "errlog.txt");
    EXPECT_EQ(FolderContents(home), before) << what;
    WritePack(pack, files);  // whole again for the next case
  }
}

TEST_F(DataPacks, ADamagedLoadingPackEntryIsSkippedWithoutAMessage) {
  std::vector<PackFile> loading = ReadPack(home / "data.pk1");
  fs::path pack = home / "data.pk1";
  WritePack(pack, loading);
  std::string bytes = ReadText(pack);
  bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
  std::ofstream(pack, std::ios::binary) << bytes;
  RunResult run = Run(std::string("-i") + (windowedBenchmark + 2));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(FolderContents(home / "Data").size(), 21u + 147u - 1u);
}

TEST_F(DataPacks, ReadOnlyInstallFolderEndsWithTheStartUpPackMessage) {
  // A read-only bind mount of the install folder, in a mount namespace of the run's own (as root, where
  // permission bits alone would not stop the writes).
  std::vector<std::string> before = FolderContents(home);
  std::string makeReadOnly = geteuid() == 0
                                 ? "unshare -m sh -c 'mount --bind \"$TALVORA_HOME\" \"$TALVORA_HOME\" && "
                                   "mount -o remount,bind,ro \"$TALVORA_HOME\" && exec \"$TALVORA\" " +
                                       std::string(windowedBenchmark) + "'"
                                 : "chmod a-w \"$TALVORA_HOME\" && \"$TALVORA\" " + std::string(windowedBenchmark) +
                                       "; code=$?; chmod u+w \"$TALVORA_HOME\"; exit $code";
  if (geteuid() == 0 && RunScript("unshare -m true").exitCode != 0) GTEST_SKIP() << "no mount namespace here";
  RunResult run = RunScript(makeReadOnly);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "Error: Error decompressing Data.pk2\n");
  EXPECT_EQ(FolderContents(home), before);  // not even the error log
}

// Presses the key once the loading pack is partly unpacked (more files in "Data" than the start-up pack's).
std::string KeyWhileUnpacking(const std::string& arguments) {
  std::string firstServer = std::to_string(1000 + getpid() % 30000);
  return "xvfb-run -a -n " + firstServer + " -s '-screen 0 1280x1024x24' sh -c " +
         Quote("\"$TALVORA\" " + arguments +
               " & program=$!\n"
               "for try in $(seq 600); do\n"
               "  [ $(ls \"$TALVORA_HOME/Data\" 2>/dev/null | wc -l) -gt 30 ] && break; sleep 0.05\n"
               "done\n"
               "window=$(xdotool search --onlyvisible --name '^Talvora$' 2>/dev/null | head -n 1)\n"
               "xdotool mousemove --window \"$window\" 40 40 key Escape\n"
               "wait $program");
}

TEST_F(DataPacks, KeyWhileUnpackingEndsTheRunAndThePartlyUnpackedFilesGo) {
  RunResult run = RunScript(KeyWhileUnpacking(windowedBenchmark), "0.25");
  EXPECT_EQ(run.exitCode, 0x1B) << run.standardError;
  EXPECT_FALSE(fs::exists(home / "Data"));

  // With PackMode 1 the same key is ignored: the run unpacks everything and plays on to its end (a short
  // scene, LOGO's 400 frames, so the slowed clock's title card and scene still end well within the time
  // limit).
  run = RunScript(KeyWhileUnpacking("-i -r 640x480@32 -f 0 -g 128 -s 4 -d 0 -n packs"), "0.25");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(FolderContents(home / "Data").size(), 21u + 147u);
}

}  // namespace
