// A whole benchmark run of the real program, as `make run` starts it: every scene behind its title card,
// then the three results files and the final score on standard output. Needs a display (make test gives
// a virtual one).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Finished {
  int exitCode = -1;
  std::string standardOutput, standardError;
};

class BenchmarkRunEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    char pattern[] = "/tmp/talvora-benchmark-e2e-XXXXXX";
    home = mkdtemp(pattern);
    fs::path dist = fs::path(TALVORA_PROGRAM).parent_path();
    for (const char* shipped : {"data.pk1", "data.pk2", "img"})
      if (fs::exists(dist / shipped)) fs::create_symlink(dist / shipped, home / shipped);
  }
  void TearDown() override {
    if (!home.empty()) fs::remove_all(home);
  }

  // The program in the install folder, every clock 1000 times faster: a run of a few seconds.
  Finished RunProgram(const std::vector<std::string>& arguments) {
    const fs::path out = home / "stdout.log", err = home / "stderr.log";
    pid_t child = fork();
    if (child == 0) {
      setenv("TALVORA_BATCH", "1", 1);
      setenv("TALVORA_HOME", home.c_str(), 1);
      setenv("TALVORA_TIME_SCALE", "1000", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      unsetenv("TALVORA_FRAME_MS");
      unsetenv("TALVORA_CAPTURE_DIR");
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
      std::vector<char*> argv{const_cast<char*>(TALVORA_PROGRAM)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(TALVORA_PROGRAM, argv.data());
      _exit(127);
    }
    Finished finished;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the run did not end";
        return finished;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.standardOutput = ReadText(out);
    finished.standardError = ReadText(err);
    fs::remove(out);
    fs::remove(err);
    return finished;
  }

  fs::path home;
};

// What `make run` passes, with a name that must show as text in the page and the sheet.
const std::vector<std::string> fullRun = {"-b", "-r", "640x480@32", "-f", "0", "-g", "128", "-s",
                                          "1,2,3,4,5,6,7,8,9,10,11,12", "-d", "0", "-n", "<b>e2e</b>"};

TEST_F(BenchmarkRunEndToEnd, FullRunWritesTheThreeResultsFilesAndPrintsTheScore) {
  std::vector<std::string> runLines;  // "Run: <date> <time>" of each run, oldest first
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    if (run > 1) std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a later time stamp
    Finished finished = RunProgram(fullRun);
    EXPECT_EQ(finished.exitCode, 0);
    EXPECT_EQ(finished.standardError, "");
    EXPECT_EQ(ReadText(home / "errlog.txt"), "");

    // One line for scripts, and nothing else on standard output.
    std::smatch score;
    ASSERT_TRUE(std::regex_match(finished.standardOutput, score, std::regex("Final score: (\\d+) ZEDAZEVIRADU\n")))
        << finished.standardOutput;
    const int finalScore = std::stoi(score[1]);
    const std::string scoreText = finalScore > 0 ? std::to_string(finalScore) : "n/a";

    // Three lines per run, appended.
    const std::vector<std::string> report = Lines(ReadText(home / "results.txt"));
    ASSERT_EQ(report.size(), size_t(3 * run));
    const size_t first = size_t(3 * (run - 1));
    EXPECT_EQ(report[first].rfind("System: ", 0), 0u) << report[first];
    EXPECT_EQ(report[first + 1], "Mode: 640x480@32");
    std::smatch when;
    ASSERT_TRUE(std::regex_match(report[first + 2], when,
                                 std::regex("Run: (\\d{1,2}/\\d{1,2}/\\d{4}) (\\d\\d:\\d\\d:\\d\\d)")))
        << report[first + 2];
    runLines.push_back(report[first + 2]);

    // The page: one marker, one block per run with the newest on top, carrying this run's score and time.
    const std::string page = ReadText(home / "results.htm");
    EXPECT_EQ(Count(page, "<!--end-->"), 1u);
    EXPECT_EQ(Count(page, "<hr size=1 color=white width=870 align=left>"), size_t(run));
    const size_t newest = page.find("<!--end-->");
    const std::string stamp = "640x480<br>32bpp<br>" + when[1].str() + "<br>" + when[2].str();
    EXPECT_NE(page.find(stamp, newest), std::string::npos);
    EXPECT_NE(page.find("<font color=#FFFFFF>" + scoreText + "</font></span></b>", newest), std::string::npos);
    EXPECT_EQ(Count(page, "&lt;b&gt;e2e&lt;/b&gt;"), size_t(run));
    EXPECT_EQ(Count(page, "<b>e2e</b>"), 0u);

    // The sheet: one table per run, each with its score and the name as text.
    const std::string sheet = ReadText(home / "results.xls");
    EXPECT_EQ(Count(sheet, "<table class=h0 width=870"), size_t(run));
    EXPECT_NE(sheet.find("<span class=h0>" + scoreText + "</span></b>"), std::string::npos);
    EXPECT_EQ(Count(sheet, "&lt;b&gt;e2e&lt;/b&gt;"), size_t(run));
  }
  // The page's newest block is the second run's: its stamp comes before the first run's.
  ASSERT_EQ(runLines.size(), 2u);
  ASSERT_NE(runLines[0], runLines[1]);
  {
    const std::string page = ReadText(home / "results.htm");
    auto stampOf = [](const std::string& runLine) {
      std::smatch when;
      std::regex_match(runLine, when, std::regex("Run: (\\S+) (\\S+)"));
      return when[1].str() + "<br>" + when[2].str();
    };
    EXPECT_LT(page.find(stampOf(runLines[1])), page.find(stampOf(runLines[0])));
  }
}

}  // namespace
