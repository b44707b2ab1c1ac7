#include "app/configuration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(TextModeBytes, TranslatesLikeAWindowsTextModeRead) {
  struct Case {
    std::string raw, text;
  } cases[] = {
      {"ab\r\ncd", "ab\ncd"},
      {"a\rb", "a\rb"},        // a lone CR stays
      {"a\r\r\nb", "a\r\nb"},  // only the CR right before the LF goes
      {"ab\r", "ab\r"},        // a CR at the very end stays
      {"ab\x1A"
       "cd",
       "ab"},  // 0x1A ends the data
      {"\x1A"
       "abc",
       ""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(TextModeBytes(Of(c.raw)), Of(c.text)) << c.raw;
}

DisplayModeTable TwoModes() {
  DisplayModeTable modes;
  modes.entries[0] = {640, 480, 16};
  modes.entries[1] = {1024, 768, 32};
  modes.count = 2;
  return modes;
}

Bytes Configuration(uint8_t brightness, uint8_t mode, uint8_t music, uint8_t effects, uint8_t loop, uint8_t benchmark,
                    const std::string& name) {
  Bytes bytes = {brightness, mode, music, effects, loop};
  for (int k = 0; k < SceneCount; ++k) bytes.push_back(uint8_t(k % 2));
  bytes.push_back(benchmark);
  bytes.insert(bytes.end(), name.begin(), name.end());
  return bytes;
}

TEST(ApplyConfiguration, FillsEveryRunSetting) {
  RunSettings settings;
  ASSERT_TRUE(ApplyConfiguration(Configuration(100, 1, 1, 1, 1, 0, "my machine"), TwoModes(), &settings));
  EXPECT_EQ(settings.brightness, 100);
  EXPECT_EQ(settings.width, 1024u);
  EXPECT_EQ(settings.height, 768u);
  EXPECT_EQ(settings.bitsPerPixel, 32u);
  EXPECT_TRUE(settings.music && settings.soundEffects && settings.loop);
  for (int k = 0; k < SceneCount; ++k) EXPECT_EQ(settings.sceneSelected[k], k % 2 == 1) << k;
  EXPECT_FALSE(settings.benchmark);
  EXPECT_STREQ(settings.benchmarkName, "my machine");
  EXPECT_TRUE(settings.fullScreen);
  EXPECT_EQ(settings.packMode, 0);
}

TEST(ApplyConfiguration, EdgeCases) {
  RunSettings settings;
  // Exactly 18 bytes: valid, empty name. One fewer: not.
  Bytes exact = Configuration(128, 0, 0, 0, 0, 0, "");
  ASSERT_EQ(exact.size(), 18u);
  ASSERT_TRUE(ApplyConfiguration(exact, TwoModes(), &settings));
  EXPECT_STREQ(settings.benchmarkName, "");
  EXPECT_EQ(settings.width, 640u);
  EXPECT_FALSE(ApplyConfiguration(Bytes(exact.begin(), exact.end() - 1), TwoModes(), &settings));
  // The benchmark flag turns music, effects and loop off.
  settings = RunSettings{};
  ASSERT_TRUE(ApplyConfiguration(Configuration(128, 0, 1, 1, 1, 1, ""), TwoModes(), &settings));
  EXPECT_TRUE(settings.benchmark);
  EXPECT_FALSE(settings.music || settings.soundEffects || settings.loop);
  // A mode index beyond the list keeps the initial mode.
  settings = RunSettings{};
  ASSERT_TRUE(ApplyConfiguration(Configuration(128, 7, 0, 0, 0, 0, ""), TwoModes(), &settings));
  EXPECT_EQ(settings.width, 640u);
  EXPECT_EQ(settings.height, 480u);
  EXPECT_EQ(settings.bitsPerPixel, 16u);
  // A name longer than the buffer keeps its terminator.
  ASSERT_TRUE(ApplyConfiguration(Configuration(128, 0, 0, 0, 0, 1, std::string(2000, 'x')), TwoModes(), &settings));
  EXPECT_EQ(std::strlen(settings.benchmarkName), size_t(BenchmarkNameSize - 1));
}

// The reader on real files in a scratch working directory.
class ReadConfigurationTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/talvora-config-XXXXXX";
    folder = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    Settings = RunSettings{};
    DisplayModeList = TwoModes();
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    Settings = RunSettings{};
    DisplayModeList = DisplayModeTable{};
  }
  void Write(const char* name, const Bytes& bytes) {
    FILE* file = std::fopen(name, "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  struct Outcome {
    bool ok;
    int exitCode;
    std::string message;
  };
  Outcome Read() {
    int exitCode = -7;
    testing::internal::CaptureStderr();
    bool ok = ReadConfiguration(&exitCode);
    return {ok, exitCode, testing::internal::GetCapturedStderr()};
  }
  std::string folder;
  std::filesystem::path previous;
};

TEST_F(ReadConfigurationTest, MissingShortAndEndOfDataFiles) {
  Outcome missing = Read();
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.message, "Error: No configuration file found.\nAborting.\n");

  Bytes full = Configuration(128, 1, 0, 0, 0, 0, "");
  Write("talvora11.cfg", Bytes(full.begin(), full.end() - 1));
  Outcome shortFile = Read();
  EXPECT_FALSE(shortFile.ok);
  EXPECT_EQ(shortFile.exitCode, 0);
  EXPECT_EQ(shortFile.message, "Error: Error reading configuration file.\n");

  // Brightness 0x1A ends the data at byte 0.
  Write("talvora11.cfg", Configuration(0x1A, 1, 0, 0, 0, 0, "name"));
  Outcome endOfData = Read();
  EXPECT_FALSE(endOfData.ok);
  EXPECT_EQ(endOfData.exitCode, 0);
  EXPECT_EQ(endOfData.message, "Error: Error reading configuration file.\n");
}

TEST_F(ReadConfigurationTest, CrLfInsideTheBytesShiftsTheFields) {
  // Music byte CR, effects byte LF: read as one LF, so every later field moves up one byte and the
  // file is one byte short.
  Bytes bytes = Configuration(128, 0, '\r', '\n', 0, 0, "");
  Write("talvora11.cfg", bytes);
  EXPECT_FALSE(Read().ok);
  bytes.push_back(0);
  Write("talvora11.cfg", bytes);
  ASSERT_TRUE(Read().ok);
  EXPECT_TRUE(Settings.music);              // the LF
  EXPECT_FALSE(Settings.soundEffects);      // the loop byte
  EXPECT_TRUE(Settings.sceneSelected[0]);   // scene 1's byte
  EXPECT_FALSE(Settings.sceneSelected[1]);  // scene 2's byte
  EXPECT_FALSE(Settings.benchmark);         // the appended byte
}

TEST_F(ReadConfigurationTest, DebugMarkerMakesTheRunWindowed) {
  Write("talvora11.cfg", Configuration(128, 1, 0, 0, 0, 0, "box"));
  ASSERT_TRUE(Read().ok);
  EXPECT_TRUE(Settings.fullScreen);
  EXPECT_EQ(Settings.width, 1024u);
  Settings = RunSettings{};
  Write("Debug.cfg", {});
  Outcome windowed = Read();
  ASSERT_TRUE(windowed.ok);
  EXPECT_EQ(windowed.message, "");
  EXPECT_FALSE(Settings.fullScreen);
  EXPECT_STREQ(Settings.benchmarkName, "box");
}

}  // namespace
