/*
 * Tests Image allocation and JpegImage decoding against pictures built on the fly. ImageMagick
 * (and cjpeg for some options) writes each JPEG into a TempFolder, and LoadJpeg decodes it. The
 * result is checked in one of three ways: against known quadrant colours, byte for byte against
 * djpeg's output, or, for damaged and unreadable inputs, by expecting failure with no pixels left
 * behind. The last test changes the working directory to check how paths starting with "Data"
 * resolve, and restores it afterwards.
 */
#include "render/jpeg_image.h"

#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes per pixel is the bit depth rounded up to whole bytes. For example, 3 x 2 at 1 bit needs
// 3*2*1 = 6 bytes, and 7 x 1 at 32 bits needs 7*1*4 = 28. Zero or negative sizes must fail.
TEST(Image, AllocateSizesTheBufferFromTheDepth) {
  struct Case {
    int width, height, bits;
    bool ok;
  };
  const Case cases[] = {{5, 3, 24, true},  {5, 3, 8, true},   {7, 1, 32, true}, {3, 2, 1, true},
                        {0, 3, 24, false}, {5, 0, 24, false}, {5, 3, 0, false}, {-5, 3, 24, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bits));
    Image image;
    ASSERT_EQ(image.Allocate(c.width, c.height, c.bits), c.ok);
    // A refused size must leave the image empty, with no buffer and a zero width.
    if (!c.ok) {
      EXPECT_EQ(image.pixels, nullptr);
      EXPECT_EQ(image.width, 0);
      continue;
    }
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.rowLength, c.width);
    EXPECT_EQ(image.bitsPerPixel, c.bits);
    ASSERT_NE(image.pixels, nullptr);
    // The whole buffer is writable (the address sanitizer build sees an overrun).
    const size_t bytes = size_t(c.width) * c.height * ((c.bits + 7) / 8);
    for (size_t i = 0; i < bytes; ++i) image.pixels[i] = 1;
    image.FreePixels();
    EXPECT_EQ(image.pixels, nullptr);
    // A second FreePixels on an already freed image must do no harm.
    image.FreePixels();
  }
}

// 64 × 32 in four flat quadrants, 8 × 8 aligned so that JPEG keeps their colours: red, green (top), blue,
// white (bottom). Options go to ImageMagick, or to cjpeg when they start with "cjpeg".
std::string MakeQuadrants(const TempFolder& folder, const std::string& name, const std::string& options) {
  const std::string path = folder.File(name);
  // rfind starting at position 0 is a prefix test: "cjpeg -rgb" matches, while "-colorspace CMYK"
  // does not.
  const bool cjpeg = options.rfind("cjpeg", 0) == 0;
  // With cjpeg, convert only writes a PPM beside the target, and cjpeg encodes it below. Otherwise
  // the options go straight to convert, which writes the JPEG itself.
  const std::string output = cjpeg ? "ppm:'" + path + ".ppm'" : options + " -quality 95 '" + path + "'";
  EXPECT_TRUE(
      RunCommand("convert -size 32x16 xc:'rgb(255,0,0)' xc:'rgb(0,255,0)' +append "
                 "\\( -size 32x16 xc:'rgb(0,0,255)' xc:white +append \\) -append " +
                 output));
  if (cjpeg) {
    EXPECT_TRUE(RunCommand(options + " -quality 95 -outfile '" + path + "' '" + path + ".ppm'"));
  }
  return path;
}

// The pixel at the centre of each quadrant, in the picture's own row order.
std::vector<Bytes> QuadrantCentres(const JpegImage& image) {
  // 24 bits gives 3 channels and 8 bits gives 1.
  const int channels = image.bitsPerPixel / 8;
  std::vector<Bytes> centres;
  // Each quadrant is 32 x 16, so the centres are at x 16 and 48 and y 8 and 24. They come out top
  // left, top right, bottom left, bottom right, matching red, green, blue, white.
  for (int y : {8, 24})
    for (int x : {16, 48}) {
      // This assumes rows are packed at exactly width pixels, which the tests check through
      // rowLength.
      const unsigned char* p = image.pixels + (size_t(y) * image.width + x) * channels;
      centres.emplace_back(p, p + channels);
    }
  return centres;
}

void ExpectNear(const std::vector<Bytes>& actual, const std::vector<Bytes>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].size(), expected[i].size()) << "quadrant " << i;
    for (size_t c = 0; c < actual[i].size(); ++c)
      EXPECT_NEAR(actual[i][c], expected[i][c], 6) << "quadrant " << i << " channel " << c;
  }
}

TEST(JpegImage, DecodesEveryKindOfFileToRgbOrGreyTopRowFirst) {
  TempFolder folder;
  struct Kind {
    const char* name;
    const char* options;
    bool greyFile;  // ImageMagick makes grey with Rec. 709 weights, JPEG decoding with Rec. 601 ones
  };
  const Kind kinds[] = {
      {"baseline 4:2:0", "-sampling-factor 2x2", false},
      {"baseline 4:4:4", "-sampling-factor 1x1", false},
      {"progressive", "-interlace Plane", false},
      {"RGB colour space", "cjpeg -rgb", false},
      {"CMYK", "-colorspace CMYK", false},
      {"grey", "-colorspace Gray", true},
  };
  const std::vector<Bytes> rgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // Rec. 601 weights of the full channel: 0.299*255 = 76, 0.587*255 = 150, 0.114*255 = 29.
  const std::vector<Bytes> luminance = {{76}, {150}, {29}, {255}};
  // Rec. 709 weights as ImageMagick applies them: 0.2126*255 = 54, 0.7152*255 = 182, 0.0722*255 =
  // 18.
  const std::vector<Bytes> greyFileLuminance = {{54}, {182}, {18}, {255}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string path = MakeQuadrants(folder, "picture.jpg", kind.options);
    for (bool grey : {false, true}) {
      SCOPED_TRACE(grey ? "grey asked" : "colour asked");
      JpegImage image;
      ASSERT_TRUE(image.LoadJpeg(path.c_str(), grey));
      EXPECT_EQ(image.width, 64);
      EXPECT_EQ(image.height, 32);
      EXPECT_EQ(image.rowLength, 64);
      // A grey file decodes to one channel even when colour is asked for.
      const bool oneChannel = grey || kind.greyFile;
      EXPECT_EQ(image.bitsPerPixel, oneChannel ? 8 : 24);
      ExpectNear(QuadrantCentres(image), kind.greyFile ? greyFileLuminance : grey ? luminance : rgb);
    }
  }
}

// A binary PPM or PGM as djpeg writes it: the pixels after the header.
Bytes NetpbmPixels(const Bytes& file, int* width, int* height) {
  std::string text(file.begin(), file.end());
  std::istringstream in(text);
  std::string magic;
  int maximum = 0;
  in >> magic >> *width >> *height >> maximum;
  // The get skips the single whitespace byte after the maximum, so tellg is the offset of the
  // first pixel. The header must therefore have no comments.
  in.get();
  return Bytes(file.begin() + in.tellg(), file.end());
}

TEST(JpegImage, PixelsEqualDjpegsForOddSizes) {
  TempFolder folder;
  // 61 × 37: rows of 183 bytes, so any row padding or stride mistake shows.
  struct Case {
    const char* name;
    const char* options;
    bool grey;
  };
  const Case cases[] = {{"4:2:0", "-sampling-factor 2x2", false},
                        {"4:2:2 progressive", "-sampling-factor 2x1 -interlace Plane", false},
                        {"colour file as grey", "-sampling-factor 2x2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are overwritten on every case.
    const std::string path = folder.File("plasma.jpg"), reference = folder.File("plasma.pnm");
    ASSERT_TRUE(RunCommand(std::string("convert -seed 5 -size 61x37 plasma:fractal ") + c.options + " -quality 90 '" +
                           path + "'"));
    ASSERT_TRUE(RunCommand(std::string("djpeg ") + (c.grey ? "-grayscale " : "") + "-outfile '" + reference + "' '" +
                           path + "'"));
    int width = 0, height = 0;
    const Bytes expected = NetpbmPixels(ReadBytes(reference), &width, &height);
    JpegImage image;
    ASSERT_TRUE(image.LoadJpeg(path.c_str(), c.grey));
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    // The comparison is exact, so the decoder must match djpeg byte for byte, including its
    // upsampling.
    const Bytes actual(image.pixels, image.pixels + size_t(width) * height * (image.bitsPerPixel / 8));
    EXPECT_EQ(actual, expected);
  }
}

TEST(JpegImage, DamagedFilesFailCleanly) {
  TempFolder folder;
  const std::string goodPath = folder.File("good.jpg");
  ASSERT_TRUE(RunCommand("convert -seed 3 -size 64x64 plasma:fractal -quality 90 '" + goodPath + "'"));
  const Bytes good = ReadBytes(goodPath);
  size_t scanStart = 0;  // just after the start-of-scan marker
  // The search stops at the first 0xFF 0xDA, and scanStart points just past those two bytes.
  for (size_t i = 0; i + 1 < good.size() && !scanStart; ++i)
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scanStart = i + 2;
  ASSERT_GT(scanStart, 0u);
  // At least 1000 bytes of scan data must follow, so that the halfway cuts and the planted marker
  // land inside the scan.
  ASSERT_GT(good.size(), scanStart + 1000);
  Bytes garbage(good.size());
  // The filler is a fixed byte pattern; it begins with 7, so it never starts with the 0xFF 0xD8
  // start marker.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<unsigned char>(i * 131 + 7);
  Bytes badMarker = good;
  badMarker[good.size() / 2] = 0xFF, badMarker[good.size() / 2 + 1] = 0xD9;  // an end of image mid-scan
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"start marker only", {0xFF, 0xD8}},
      {"not a JPEG", garbage},
      {"cut at the start of the scan", Bytes(good.begin(), good.begin() + long(scanStart) + 12)},
      {"cut in half", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
      {"end marker in the scan", badMarker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("damaged.jpg");
    WriteBytes(path, c.file);
    JpegImage image;
    ASSERT_TRUE(image.LoadJpeg(goodPath.c_str(), false));  // a failure drops earlier pixels too
    // The same image that held good pixels must come back empty after the failed load.
    EXPECT_FALSE(image.LoadJpeg(path.c_str(), false));
    EXPECT_EQ(image.pixels, nullptr);
  }
  JpegImage image;
  EXPECT_FALSE(image.LoadJpeg(folder.File("missing.jpg").c_str(), false));
  EXPECT_FALSE(image.LoadJpeg(folder.path().c_str(), false));  // a folder
  EXPECT_FALSE(image.LoadJpeg(nullptr, false));
  EXPECT_EQ(image.pixels, nullptr);
}

TEST(JpegImage, DataPathsResolveToTheDataFolder) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("Data"));
  MakeQuadrants(folder, "Data/pic.jpg", "");
  // The test changes the working directory, so the old one is saved and restored at the end.
  // EXPECT failures do not return early, so the restore always runs.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // Only a folder named "Data" exists. On a case-sensitive file system, the other two spellings
  // open only if LoadJpeg maps the backslash and the letter case itself.
  for (const char* name : {"data\\pic.jpg", "Data/pic.jpg", "DATA/pic.jpg"}) {
    JpegImage image;
    EXPECT_TRUE(image.LoadJpeg(name, false)) << name;
  }
  std::filesystem::current_path(previous);
}

}  // namespace
