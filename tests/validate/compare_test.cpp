// The validator's picture comparison: what each figure sees and misses, on small hand-made pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/validate/compare.h"
#include "tools/validate/picture.h"
#include "tools/validate/references.h"

namespace {

// A 160 x 120 picture with a soft diagonal gradient and a fine pattern, like a textured frame.
Picture Scene() {
  Picture p;
  p.width = 160;
  p.height = 120;
  p.rgb.resize(size_t(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint8_t* px = p.Pixel(x, y);
      const int pattern = ((x / 3 + y / 3) % 2) * 40;
      px[0] = uint8_t(40 + x / 2 + pattern);
      px[1] = uint8_t(30 + y + pattern / 2);
      px[2] = uint8_t(90 + (x + y) / 4);
    }
  return p;
}

void Fill(Picture& p, int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint8_t* px = p.Pixel(x, y);
      px[0] = r, px[1] = g, px[2] = b;
    }
}

TEST(ComparePictures, EqualPicturesAreOneAndZero) {
  const Picture a = Scene();
  const Comparison c = ComparePictures(a, a);
  EXPECT_DOUBLE_EQ(c.structure, 1.0);
  EXPECT_DOUBLE_EQ(c.colour, 0.0);
  EXPECT_TRUE(Passes(c, FullColourThresholds));
}

// A 160 x 120 frame of a dark scene: black with faint trails a level or two above it, a lit object with a
// relief in the middle and, unless left out, fine grain over the left half.
Picture DarkScene(bool grained = true) {
  Picture p;
  p.width = 160;
  p.height = 120;
  p.rgb.resize(size_t(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const int trail = (x + 2 * y) % 7 == 0 ? 2 : (x * y) % 5 == 0 ? 1 : 0;
      const int grain = grained && x < 80 ? ((x * 7919 + y * 104729) % 13) : 0;
      uint8_t* px = p.Pixel(x, y);
      px[0] = px[1] = px[2] = uint8_t(trail + grain);
    }
  // The object: a disc with a ring-shaped relief, lit from the top left.
  for (int y = 40; y < 80; ++y)
    for (int x = 60; x < 100; ++x) {
      const double dx = x - 80, dy = y - 60, r = std::sqrt(dx * dx + dy * dy);
      if (r > 20) continue;
      const double relief = std::sin(r / 2.0) * (-dx - dy) / (r + 1);
      uint8_t* px = p.Pixel(x, y);
      px[0] = uint8_t(120 + 40 * relief);
      px[1] = uint8_t(90 + 40 * relief);
      px[2] = uint8_t(60 + 40 * relief);
    }
  return p;
}

// The object's relief lit from the other side, as an emboss with its passes swapped draws it.
void InvertRelief(Picture& p) {
  const Picture lit = DarkScene();
  for (int y = 40; y < 80; ++y)
    for (int x = 60; x < 100; ++x) {
      const double dx = x - 80, dy = y - 60;
      if (dx * dx + dy * dy > 400) continue;
      const uint8_t* source = lit.Pixel(x, y);
      uint8_t* px = p.Pixel(x, y);
      px[0] = uint8_t(240 - source[0]);
      px[1] = uint8_t(180 - source[1]);
      px[2] = uint8_t(120 - source[2]);
    }
}

// What a frame may legitimately differ by on another driver, and what each kind of fault does to the
// figures.
TEST(ComparePictures, DriverDifferencesPassAndFaultsFail) {
  struct Case {
    const char* what;
    bool dark;  // on the dark scene, else on the bright textured one
    void (*change)(Picture&);
    bool passes;
  } cases[] = {
      {"one level of rounding everywhere", false,
       [](Picture& p) {
         for (size_t i = 0; i < p.rgb.size(); i += 7) p.rgb[i] = uint8_t(p.rgb[i] ^ 1);
       },
       true},
      // Blending rounded otherwise, over and over in a buffer that is never cleared: the black one level
      // up. A third brighter in relative terms, which is what SSIM's luminance term measured.
      {"the black one level brighter", true,
       [](Picture& p) {
         for (uint8_t& v : p.rgb)
           if (v < 3) ++v;
       },
       true},
      // A sprite of a sixth of the picture's width, missing: the mean over the whole picture hardly moves,
      // its cell does.
      {"a small sprite not drawn", false, [](Picture& p) { Fill(p, 20, 20, 24, 18, 0, 0, 0); }, false},
      // The same light and dark in other colours: structure cannot see it, the colour cells do.
      {"a texture of another colour", false,
       [](Picture& p) {
         for (int y = 60; y < 120; ++y)
           for (int x = 0; x < 80; ++x) std::swap(p.Pixel(x, y)[0], p.Pixel(x, y)[2]);
       },
       false},
      {"the picture turned upside down", false,
       [](Picture& p) {
         const Picture copy = p;
         for (int y = 0; y < p.height; ++y)
           for (int x = 0; x < p.width; ++x)
             for (int c = 0; c < 3; ++c) p.Pixel(x, y)[c] = copy.Pixel(x, p.height - 1 - y)[c];
       },
       false},
      // The mean colour stays: only structure sees it.
      {"a relief turned inside out", true, InvertRelief, false},
      {"the grain not drawn", true, [](Picture& p) { p = DarkScene(false); }, false},
  };
  for (const Case& c : cases) {
    const Picture reference = c.dark ? DarkScene() : Scene();
    Picture changed = reference;
    c.change(changed);
    const Comparison result = ComparePictures(changed, reference);
    EXPECT_EQ(Passes(result, FullColourThresholds), c.passes)
        << c.what << ": structure " << result.structure << ", colour " << result.colour;
  }
}

// A frame read back from a 16-bit buffer, whichever way the driver widened its levels, is held to the coarse
// bounds; a 24-bit frame is not, even a nearly black one or one with a single pixel between two 16-bit levels.
TEST(ThresholdsFor, FollowTheBufferTheFrameWasReadFrom) {
  const auto widenEach = [](uint8_t (*widen)(int level, int bits)) {
    Picture p = Scene();
    for (size_t i = 0; i < p.rgb.size(); ++i) {
      const int bits = i % 3 == 1 ? 6 : 5;
      p.rgb[i] = widen(p.rgb[i] >> (8 - bits), bits);
    }
    return p;
  };
  const Picture repeated =
      widenEach([](int k, int bits) { return uint8_t((k << (8 - bits)) | (k >> (2 * bits - 8))); });
  const Picture rounded =
      widenEach([](int k, int bits) { return uint8_t((k * 255 + ((1 << bits) - 1) / 2) / ((1 << bits) - 1)); });
  Picture onePixelBetween = repeated;
  onePixelBetween.rgb[3 * 500] = 44;  // red: 40 and 41 are level 5, 48 and 49 level 6
  Picture nearlyBlack = DarkScene(false);
  for (uint8_t& v : nearlyBlack.rgb) v = uint8_t(v / 32);

  EXPECT_EQ(&ThresholdsFor(repeated), &SixteenBitThresholds);
  EXPECT_EQ(&ThresholdsFor(rounded), &SixteenBitThresholds);
  EXPECT_EQ(&ThresholdsFor(Scene()), &FullColourThresholds);
  EXPECT_EQ(&ThresholdsFor(onePixelBetween), &FullColourThresholds);
  EXPECT_EQ(&ThresholdsFor(nearlyBlack), &FullColourThresholds);
}

TEST(Shrink, AveragesTheSourcePixelsEachTargetPixelCovers) {
  Picture p;
  p.width = 4;
  p.height = 2;
  p.rgb = {0,   0, 0, 100, 100, 100, 10, 20, 30, 10, 20, 30,   // top row
           200, 0, 0, 100, 0,   0,   10, 20, 30, 10, 20, 31};  // bottom row
  const Picture small = Shrink(p, 2, 1);
  ASSERT_EQ(small.rgb.size(), 6u);
  EXPECT_EQ(small.rgb[0], 100);  // (0 + 100 + 200 + 100) / 4
  EXPECT_EQ(small.rgb[1], 25);
  EXPECT_EQ(small.rgb[3], 10);
  EXPECT_EQ(small.rgb[5], 30);  // 30.25 rounds down
}

TEST(References, ManifestRoundTripsAndAnIncompleteOneIsRefused) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "talvora-refs-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  References refs;
  std::string reason;
  EXPECT_FALSE(ReadReferences(folder.string(), refs, reason));
  EXPECT_NE(reason.find("make refs"), std::string::npos) << reason;

  refs.content = "0123abcd 89ef4567";
  refs.stepMs = 50;
  refs.width = 160;
  refs.height = 120;
  refs.files[{5, 28275}] = "crypt_28275.png";
  refs.files[{1, 1000}] = "intro_01000.png";
  ASSERT_TRUE(WriteReferences(folder.string(), refs));
  References back;
  ASSERT_TRUE(ReadReferences(folder.string(), back, reason)) << reason;
  EXPECT_EQ(back.content, refs.content);
  EXPECT_EQ(back.stepMs, 50);
  EXPECT_EQ(back.files, refs.files);

  std::FILE* cut = std::fopen((folder / "manifest.txt").c_str(), "w");
  std::fputs("content 0123abcd 89ef4567\nmoment 1 1000 intro_01000.png\n", cut);
  std::fclose(cut);
  EXPECT_FALSE(ReadReferences(folder.string(), back, reason));
  std::filesystem::remove_all(folder);
}

}  // namespace
