// The companion programs answer --help with their usage on standard output and an option they do not
// know with one line naming it and a pointer at --help. (The program itself: tests/e2e.)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Ran {
  int exitCode = -1;
  std::string standardOutput, standardError;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramUsage : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/talvora-usage-XXXXXX";
    home = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(home); }

  // The program with `arguments` (shell words), in and with its install folder the test's own.
  Ran Run(const std::string& program, const std::string& arguments) {
    const fs::path out = home / "stdout", err = home / "stderr";
    const std::string command = "cd '" + home.string() + "' && TALVORA_HOME='" + home.string() + "' '" + program +
                                "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Ran ran;
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.standardOutput = ReadText(out);
    ran.standardError = ReadText(err);
    return ran;
  }

  fs::path home;
};

struct Program {
  const char* name;
  std::string path;
  const char* unknownOption;  // arguments with an option the program does not know, after valid ones
  const char* unknownCommand;  // the first argument alone, not understood, and how it is named
  const char* named;
};

const std::string dist = TALVORA_DIST_DIR;
const Program programs[] = {
    {"talvora-pack", dist + "/talvora-pack", "list x.rar --bogus", "bogus x.rar", "unknown command bogus"},
    {"talvora-setup", dist + "/talvora-setup", "write --brightness 7 --bogus", "--bogus", "unknown command --bogus"},
    {"talvora-record", dist + "/talvora-record", "out.mkv --fps 30 --bogus", "--bogus", "unknown option --bogus"},
    {"talvora-validate", dist + "/talvora-validate", "--scenes 1 --bogus 1", "--bogus", "unknown option --bogus"},
    {"talvora-forge", TALVORA_FORGE_PROGRAM, "out --bogus", "--bogus", "unknown option --bogus"},
    {"talvora-compare", dist + "/talvora-compare", "a b --bogus", "--bogus", "unknown option --bogus"},
};

TEST_F(ProgramUsage, HelpPrintsTheUsageOnStandardOutput) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    for (const char* arguments : {"--help", "list --help"}) {
      const Ran ran = Run(p.path, arguments);
      EXPECT_EQ(ran.exitCode, 0) << arguments;
      EXPECT_EQ(ran.standardOutput.rfind(std::string("usage: ") + p.name + " ", 0), 0u) << ran.standardOutput;
      EXPECT_EQ(ran.standardError, "") << arguments;
    }
  }
}

TEST_F(ProgramUsage, WhatIsNotUnderstoodIsNamedWithAPointerAtHelp) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    const std::string pointer = std::string("Run '") + p.name + " --help' for the usage.\n";
    struct Case {
      const char* arguments;
      std::string firstLine;
    } cases[] = {
        {p.unknownOption, "unknown option --bogus"},
        {p.unknownCommand, p.named},
    };
    for (const Case& c : cases) {
      const Ran ran = Run(p.path, c.arguments);
      EXPECT_EQ(ran.exitCode, 2) << c.arguments;
      EXPECT_EQ(ran.standardOutput, "") << c.arguments;
      EXPECT_EQ(ran.standardError, std::string(p.name) + ": " + c.firstLine + "\n" + pointer) << c.arguments;
    }
  }
  EXPECT_FALSE(fs::exists(home / "--bogus")) << "the forge took the option for its output folder";
}

}  // namespace
