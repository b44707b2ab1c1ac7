// talvora-compare as a user runs it: its output, its files and its exit codes.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/file_replace.h"
#include "tests/compare/synthetic_runs.h"
#include "tools/compare/compare_options.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the program did not exit normally, for example when a signal ended it.
struct Result {
  int exitCode;
  std::string out;
};

// Runs the built talvora-compare binary through a shell, with stderr merged into stdout, so the
// checks see messages from both streams in one string.
Result RunCompare(const std::string& arguments) {
  const std::string command = std::string(TALVORA_COMPARE_PROGRAM) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result r{-1, ""};
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code; WEXITSTATUS extracts the code only for a
  // normal exit.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Two runs per side of scenes 1..4 (every score category): B's INTRO draws 20% slower, the rest alike.
class CompareProgram : public testing::Test {
 protected:
  // Runs 0 and 1 form side A and runs 2 and 3 form side B. Seed run * 10 + k gives every run and
  // scene its own frames. Scene k has a mean of 10 + k ms.
  void SetUp() override {
    home = synthetic::TemporaryFolder("compare-program");
    for (int run = 0; run < 4; ++run) {
      const bool b = run >= 2;
      std::vector<synthetic::Scene> scenes;
      const char* names[] = {"INTRO", "WAVER", "FACESCAPE", "LOGO"};
      for (int k = 0; k < 4; ++k) {
        auto ms = synthetic::FrameTimes(1200, 10.0 + k, 1.0, 0.5, uint64_t(run * 10 + k));
        // Multiplying B's INTRO frame times by 1.25 divides its rate by 1.25, which is 20% fewer
        // frames per second.
        if (b && k == 0)
          for (float& t : ms) t *= 1.25f;
        scenes.push_back({k + 1, names[k], ms});
      }
      (b ? this->b : a).push_back(synthetic::WriteRun(home, "run" + std::to_string(run), scenes, 640, 480, 1000).string());
    }
  }
  // Removes the temporary folder along with every run and output file the tests wrote into it.
  void TearDown() override { fs::remove_all(home); }
  fs::path home;
  std::vector<std::string> a, b;
};

TEST_F(CompareProgram, TwoRunsPerSideLineAndFiles) {
  // Two missing levels, so the run also checks that the whole output path gets created.
  const fs::path out = home / "new" / "folder";  // made when missing
  const Result r = RunCompare("--out " + out.string() + " " + a[0] + " " + a[1] + " -- " + b[0] + " " + b[1]);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("A (2 runs)  B (2 runs)"), std::string::npos) << r.out;
  const size_t intro = r.out.find("\nINTRO ");
  ASSERT_NE(intro, std::string::npos) << r.out;
  // Cuts out the INTRO row: from just after its leading newline up to the next newline.
  const std::string introLine = r.out.substr(intro + 1, r.out.find('\n', intro + 1) - intro - 1);
  EXPECT_NE(introLine.find("-19."), std::string::npos) << introLine;  // -20% and the runs' own noise
  EXPECT_NE(introLine.find("slower"), std::string::npos) << introLine;
  EXPECT_NE(r.out.find("\nscore "), std::string::npos) << r.out;
  // With two runs a side the one-run warning must be absent and the run-to-run note present.
  EXPECT_EQ(r.out.find("one run per side"), std::string::npos);
  EXPECT_NE(r.out.find("note: the intervals count the run-to-run spread"), std::string::npos);
  std::string json, svg, reason;
  ASSERT_TRUE(ReadWholeFile((out / "compare.json").string(), &json, &reason)) << reason;
  ASSERT_TRUE(ReadWholeFile((out / "compare.svg").string(), &svg, &reason)) << reason;
  EXPECT_NE(json.find("\"verdict\""), std::string::npos);
  EXPECT_NE(json.find("Welch"), std::string::npos);
  EXPECT_NE(svg.find(">FACESCAPE</text>"), std::string::npos);
}

TEST_F(CompareProgram, OneRunPerSideWarnsOfRunToRunNoise) {
  // A single run per side still gets a verdict, along with the note on run-to-run noise.
  const Result r = RunCompare("--out " + home.string() + " " + a[0] + " " + b[0]);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("INTRO"), std::string::npos);
  EXPECT_NE(r.out.find("slower"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("note: one run per side"), std::string::npos) << r.out;
}

TEST_F(CompareProgram, ExitCodes) {
  // Only two scenes, so it cannot be paired with the four-scene runs.
  const std::string other = synthetic::WriteRun(home, "other", {{1, "INTRO", {10}}, {2, "WAVER", {10}}}).string();
  // Written at 1024x768 while the SetUp runs use 640x480, so a side that mixes them is refused
  // with that mode in the message.
  const std::string wide = synthetic::WriteRun(home, "wide", {{1, "INTRO", {10}}, {2, "WAVER", {10}},
                                                              {3, "FACESCAPE", {10}}, {4, "LOGO", {10}}},
                                               1024, 768)
                               .string();
  struct Case {
    const char* what;
    std::string arguments;
    int exitCode;
    std::string says;
  } cases[] = {
      {"one folder", a[0], 2, "usage"},
      {"an unknown option", "--fast " + a[0] + " " + b[0], 2, "unknown option --fast"},
      {"an empty side", a[0] + " --", 2, "each side"},
      {"a missing folder", a[0] + " " + home.string() + "/none", 1, "none: cannot read summary.json"},
      {"other scenes", a[0] + " " + other, 1, "other scenes"},
      {"another display mode", a[0] + " -- " + b[0] + " " + wide, 1, "1024x768@32"},
  };
  // Usage errors exit with 2 and inputs that cannot be compared exit with 1; every case also
  // checks the message text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = RunCompare("--out " + home.string() + " " + c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // All cases use home as the output folder, so a compare.json here would mean a failed case still
  // wrote its output.
  EXPECT_FALSE(fs::exists(home / "compare.json"));  // nothing written for a comparison that did not happen
}

}  // namespace
