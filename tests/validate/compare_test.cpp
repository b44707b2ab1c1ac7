// The validator's picture comparison: what each figure sees and misses, on small hand-made pictures.
#include <gtest/gtest.h>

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

// What a frame may legitimately differ by, and what each kind of fault does to the figures.
TEST(ComparePictures, FaultsFailAndRoundingPasses) {
  const Picture reference = Scene();
  struct Case {
    const char* what;
    void (*change)(Picture&);
    bool passes;
  } cases[] = {
      {"one level of rounding everywhere",
       [](Picture& p) {
         for (size_t i = 0; i < p.rgb.size(); i += 7) p.rgb[i] = uint8_t(p.rgb[i] ^ 1);
       },
       true},
      // A sprite of a sixth of the picture's width, missing: the mean over the whole picture hardly moves,
      // its cell does.
      {"a small sprite not drawn", [](Picture& p) { Fill(p, 20, 20, 24, 18, 0, 0, 0); }, false},
      // The same light and dark in other colours: structure cannot see it, the colour cells do.
      {"a texture of another colour",
       [](Picture& p) {
         for (int y = 60; y < 120; ++y)
           for (int x = 0; x < 80; ++x) std::swap(p.Pixel(x, y)[0], p.Pixel(x, y)[2]);
       },
       false},
      {"the picture turned upside down",
       [](Picture& p) {
         const Picture copy = p;
         for (int y = 0; y < p.height; ++y)
           for (int x = 0; x < p.width; ++x)
             for (int c = 0; c < 3; ++c) p.Pixel(x, y)[c] = copy.Pixel(x, p.height - 1 - y)[c];
       },
       false},
  };
  for (const Case& c : cases) {
    Picture changed = reference;
    c.change(changed);
    const Comparison result = ComparePictures(changed, reference);
    EXPECT_EQ(Passes(result, FullColourThresholds), c.passes)
        << c.what << ": structure " << result.structure << ", colour " << result.colour;
  }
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
