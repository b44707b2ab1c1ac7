/*
 * Checks two parts of display set-up. BuildDisplayModeList filters the system's mode list into a
 * DisplayModeTable. BrightnessExponent maps a 0-255 brightness to an exponent, which
 * BuildGammaRamp applies to 256-entry red, green and blue tables. Listed renders a table as
 * "widthxheightxbits" strings, so a whole list is compared in one check.
 */
#include "app/display_modes.h"
#include "app/gamma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Listed(const DisplayModeTable& list) {
  std::vector<std::string> modes;
  for (uint32_t i = 0; i < list.count; ++i) {
    const DisplayMode& m = list.entries[i];
    modes.push_back(std::to_string(m.width) + "x" + std::to_string(m.height) + "x" + std::to_string(m.bitsPerPixel));
  }
  return modes;
}

// The expected list shows which modes are kept: 4:3 modes and 1280x1024, each width, height and
// depth once whatever the refresh rate, in the system's order. The 320-wide and 8-bit modes are
// dropped, and 1024x768 at 16 bits is a separate entry from 1024x768 at 32.
TEST(DisplayModeList, KeepsFourByThreeModesOnceInSystemOrder) {
  std::vector<SystemDisplayMode> system = {
      {1920, 1080, 32, 60},                                             // wide
      {1024, 768, 32, 60},  {1024, 768, 32, 75},                        // refresh variants: one entry
      {320, 240, 16, 60},                                               // too narrow
      {640, 480, 8, 60},                                                // 8 bits
      {640, 480, 16, 60},   {800, 600, 24, 60},  {1280, 1024, 32, 60},  // 1.25 passes
      {1280, 800, 32, 60},                                              // 1.6
      {1600, 1200, 16, 85}, {1024, 768, 16, 60},
  };
  DisplayModeTable list;
  BuildDisplayModeList(system, &list);
  std::vector<std::string> expected = {"1024x768x32",  "640x480x16",   "800x600x24",
                                       "1280x1024x32", "1600x1200x16", "1024x768x16"};
  EXPECT_EQ(Listed(list), expected);
}

TEST(DisplayModeList, EmptyWithoutUsableModesAndCappedAt64) {
  DisplayModeTable list;
  BuildDisplayModeList({{1920, 1080, 32, 60}, {1366, 768, 32, 60}, {320, 240, 32, 60}}, &list);
  EXPECT_EQ(list.count, 0u);
  std::vector<SystemDisplayMode> many;
  // Each of the 100 modes is 4:3 (640+4i by 480+3i) at 32 bits, so all qualify and only the cap of
  // 64 stops them. Entry 63 is the 64th system mode, 640+4*63 = 892 wide.
  for (uint32_t i = 0; i < 100; ++i) many.push_back({640 + 4 * i, 480 + 3 * i, 32, 60});
  BuildDisplayModeList(many, &list);
  EXPECT_EQ(list.count, 64u);
  EXPECT_EQ(list.entries[63].width, 640u + 4 * 63);
}

TEST(Gamma, BrightnessExponents) {
  // The three checked points lie on 1.5 - brightness/256: 128 gives 1.0, 0 gives 1.5 and 255 gives
  // 1.5 - 0.99609375.
  EXPECT_FLOAT_EQ(BrightnessExponent(128), 1.0f);
  EXPECT_FLOAT_EQ(BrightnessExponent(0), 1.5f);
  EXPECT_FLOAT_EQ(BrightnessExponent(255), 0.50390625f);
}

TEST(Gamma, RampValues) {
  GammaRamp ramp;
  BuildGammaRamp(1.0f, &ramp);
  for (int i = 0; i < 256; ++i) {
    // At exponent 1 the ramp is the identity scaled to 16 bits: entry i is i*256, so entry 255 is
    // 0xFF00, and the three channels match.
    ASSERT_EQ(ramp.red[i], i << 8) << i;
    ASSERT_EQ(ramp.green[i], ramp.red[i]);
    ASSERT_EQ(ramp.blue[i], ramp.red[i]);
  }
  EXPECT_EQ(ramp.red[255], 0xFF00);
  BuildGammaRamp(BrightnessExponent(0), &ramp);  // darker: 255 * (128/255)^1.5 = 90.7
  EXPECT_EQ(ramp.red[0], 0);
  // 90.7 becomes 90 << 8, so the value is truncated, not rounded, before the shift. The ends 0 and
  // 255 stay fixed at both exponents checked.
  EXPECT_EQ(ramp.red[128], 90 << 8);
  EXPECT_EQ(ramp.red[255], 0xFF00);
  BuildGammaRamp(BrightnessExponent(255), &ramp);  // brighter: 255 * (64/255)^0.50390625 = 127.06
  EXPECT_EQ(ramp.red[64], 127 << 8);
}

}  // namespace
