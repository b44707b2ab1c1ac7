#pragma once
// Shared by the results tests: each test runs in a fresh working folder with known run settings,
// measurements and a quick stand-in for the system probe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "bench/benchmark_accumulators.h"
#include "bench/results_files.h"
#include "bench/system_probe.h"
#include "core/program_state.h"

namespace results_test {

inline int probeCalls = 0;
inline std::string probeText =
    "Intel based | Test CPU 3000 | 2400@2394 MHz | 512 MB RAM | Linux 6.1.0 | nVIDIA | RENDERER";
inline std::string FakeProbe() {
  ++probeCalls;
  return probeText;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Every scene selected and measured at lowest = average = highest = rate (10 s per scene).
inline void MeasureEveryScene(int rate) {
  for (int k = 0; k < SceneCount; ++k) {
    Settings.sceneSelected[k] = true;
    FrameStats[k] = {rate * 10, rate, rate};
    SceneDuration[k] = 10000;
  }
}

class ResultsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TALVORA_BATCH", "1", 1);
    char pattern[] = "/tmp/talvora-results-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    chmod(folder.c_str(), 0777);  // so a test may also run as an unprivileged user in it
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);

    ResetBenchmarkAccumulators();
    Settings = RunSettings{};
    Settings.benchmark = true;
    Settings.width = 1024;
    Settings.height = 768;
    Settings.bitsPerPixel = 32;
    std::strcpy(Settings.benchmarkName, "my machine");
    SystemDescription.clear();
    probeCalls = 0;
    ResultsSystemProbe = FakeProbe;
  }

  void TearDown() override {
    ResultsSystemProbe = DescribeSystem;
    std::filesystem::current_path(previousFolder);
    std::filesystem::remove_all(folder);
  }

  // Runs action with no right to write files that are read-only (root may write anything, so as root it
  // runs in a child process as the unprivileged user). Returns action's result.
  int RunWithoutWriteOverride(const std::function<int()>& action) {
    if (geteuid() != 0) return action();
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
      int result = action();
      std::fflush(nullptr);
      _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string folder;
  std::filesystem::path previousFolder;
};

}  // namespace results_test
