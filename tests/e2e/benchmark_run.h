#pragma once
// What the benchmark-run end-to-end tests share: the real program run in an install folder of the test's
// own, with its exit code and output, and small readers of what it wrote. Needs a display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_folder.h"

namespace benchmark_run {

namespace fs = std::filesystem;

using install_folder::ReadText;

inline size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

inline std::vector<std::string> Lines(const std::string& text) {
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
    home = install_folder::Make("talvora-benchmark-e2e");
    scratch = home.string() + "-out";
    fs::create_directory(scratch);
  }
  void TearDown() override {
    if (!home.empty()) fs::remove_all(home);
    if (!scratch.empty()) fs::remove_all(scratch);
  }

  // The program in the install folder, every clock 1000 times faster (or, with frameMs set, on the
  // fixed-step clock): a run of a few seconds. `script`, a shell script, starts it as "$@" (under a file-size
  // limit, in a read-only folder); $TALVORA_HOME is the install folder.
  Finished RunProgram(const std::vector<std::string>& arguments, const std::string& script = "exec \"$@\"") {
    const fs::path out = scratch / "stdout.log", err = scratch / "stderr.log";
    pid_t child = fork();
    if (child == 0) {
      setenv("TALVORA_BATCH", "1", 1);
      setenv("TALVORA_HOME", home.c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      if (frameMs.empty()) {
        setenv("TALVORA_TIME_SCALE", "1000", 1);
        unsetenv("TALVORA_FRAME_MS");
      } else {
        unsetenv("TALVORA_TIME_SCALE");
        setenv("TALVORA_FRAME_MS", frameMs.c_str(), 1);
      }
      unsetenv("TALVORA_CAPTURE_DIR");
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
      std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()),
                              const_cast<char*>("sh"), const_cast<char*>(TALVORA_PROGRAM)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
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
  fs::path scratch;     // beside the install folder: the run's output, and whatever must stay out of it
  std::string frameMs;  // empty: the scaled real-time clock
};

// What the durability tests run: INTRO alone on the fixed-step clock. -i unpacks both packs and keeps the
// files, so later -n runs write only the start-up pack's entries.
inline std::vector<std::string> ShortRun(const char* packMode, const std::string& name) {
  return {packMode, "-r", "640x480@32", "-f", "0", "-g", "128", "-s", "1", "-d", "0", "-n", name};
}

// The last line of a program's standard output, without its line end: the final score.
inline std::string LastLine(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  return lines.empty() ? "" : lines.back();
}

}  // namespace benchmark_run
