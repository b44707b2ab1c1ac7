// The forge's pictures as the program will read them from the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/forge/picture_reader.h"
#include "tools/forge/pictures/catalogue.h"
#include "tools/forge/pictures/image_files.h"

namespace {

// Every test reads the built files from this folder, so the checks cover what was written to disk
// rather than the forge's images in memory.
const std::filesystem::path kContent = std::filesystem::path(TALVORA_BINARY_DIR) / "content" / "Data";

// Every picture file the program opens, written out independently of the forge's own catalogue.
const char* const kProgramPictures[] = {"loading.bmp",
                                        "btn.bmp",
                                        "loadings.bmp",
                                        "logocol.jpg",
                                        "font.jpg",
                                        "fps.jpg",
                                        "slider.jpg",
                                        "sliders.jpg",
                                        "sc1.jpg",
                                        "sc2.jpg",
                                        "sc3.jpg",
                                        "sc4.jpg",
                                        "sc5.jpg",
                                        "sc6.jpg",
                                        "sc7.jpg",
                                        "sc8.jpg",
                                        "sc9.jpg",
                                        "sc10.jpg",
                                        "sc11.jpg",
                                        "sc12.jpg",
                                        "introducing.jpg",
                                        "introducings.jpg",
                                        "opengl.jpg",
                                        "openglb.jpg",
                                        "talvora.jpg",
                                        "talvoras.jpg",
                                        "wholenew.jpg",
                                        "wholenews.jpg",
                                        "experience.jpg",
                                        "experiences.jpg",
                                        "featuring.jpg",
                                        "featurings.jpg",
                                        "back.jpg",
                                        "linenoise.jpg",
                                        "dust1.jpg",
                                        "dust2.jpg",
                                        "sh1.jpg",
                                        "logotalvora.jpg",
                                        "white.jpg",
                                        "sun2.jpg",
                                        "star.jpg",
                                        "glglow.jpg",
                                        "talvora1.jpg",
                                        "art.jpg",
                                        "g1.jpg",
                                        "trilogy1.jpg",
                                        "s.jpg",
                                        "t.jpg",
                                        "y.jpg",
                                        "l.jpg",
                                        "e.jpg",
                                        "design.jpg",
                                        "designs.jpg",
                                        "technique.jpg",
                                        "techniques.jpg",
                                        "envmap1.jpg",
                                        "xp1.jpg",
                                        "xp2.jpg",
                                        "xp9.jpg",
                                        "xp4.jpg",
                                        "xp8.jpg",
                                        "smoke.jpg",
                                        "esaflr.jpg",
                                        "rusty3.jpg",
                                        "noise1.jpg",
                                        "lightmask.jpg",
                                        "text.jpg",
                                        "spot.jpg",
                                        "envmap.jpg",
                                        "floor1.jpg",
                                        "mamor.jpg",
                                        "rustyzz.bmp",
                                        "bump5.bmp",
                                        "cl.jpg",
                                        "mtop.jpg",
                                        "text2.jpg",
                                        "metal.jpg",
                                        "rusty2.jpg",
                                        "mfloor1.jpg",
                                        "sground.jpg",
                                        "circle.jpg",
                                        "circleempty.jpg",
                                        "circlefill.jpg",
                                        "senv36.jpg",
                                        "sky7.jpg",
                                        "env26.jpg",
                                        "sky27.jpg",
                                        "env17.jpg",
                                        "sky17.jpg",
                                        "basic2.jpg",
                                        "moon1.jpg",
                                        "f16.jpg",
                                        "f16mask.jpg",
                                        "trail.jpg",
                                        "trailleft.jpg",
                                        "trailright.jpg",
                                        "floodmask.jpg",
                                        "fallfront1.jpg",
                                        "water.jpg",
                                        "fallleft1.jpg",
                                        "fallleftmask.jpg",
                                        "fallright.jpg",
                                        "fallrightmask.jpg",
                                        "floodmask1.jpg",
                                        "cl1.jpg",
                                        "watpt.jpg",
                                        "water1.jpg",
                                        "you.jpg",
                                        "youglow.jpg",
                                        "gotta.jpg",
                                        "gottaglow.jpg",
                                        "say.jpg",
                                        "sayglow.jpg",
                                        "yes.jpg",
                                        "yesglow.jpg",
                                        "text1.jpg",
                                        "xp10.jpg",
                                        "cl2.jpg",
                                        "talvoraglow.jpg",
                                        "another.jpg",
                                        "anotherglow.jpg",
                                        "to.jpg",
                                        "toglow.jpg",
                                        "provaz.jpg",
                                        "skygs.jpg",
                                        "moon.jpg",
                                        "stars1.jpg",
                                        "moonmask.jpg",
                                        "spread.jpg",
                                        "noise.jpg",
                                        "profile.jpg",
                                        "land.jpg",
                                        "credits.jpg",
                                        "creditsneg.jpg",
                                        "tail.bmp",
                                        "crite.jpg"};

// A power of two has one bit set, so clearing its lowest bit with v & (v - 1) leaves zero: 256 &
// 255 = 0 passes, 384 & 383 = 256 fails. Zero and negatives are rejected first.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Looks up a catalogue entry by file name; an unknown name throws, which the test framework
// reports as a failure of the running test.
const PictureSpec& Spec(const std::string& name) {
  const auto& c = PictureCatalogue();
  auto it = std::find_if(c.begin(), c.end(), [&](const PictureSpec& s) { return s.name == name; });
  if (it == c.end()) throw std::runtime_error("no picture " + name);
  return *it;
}

// A failed read is recorded with its reason but does not stop the test; the Image returned is then
// whatever ReadPicture left in it.
Image Read(const std::string& name) {
  Image img;
  std::string error;
  EXPECT_TRUE(ReadPicture(kContent / name, img, error)) << name << ": " << error;
  return img;
}

// The brightest channel stands for a pixel's brightness, so a pixel lit in any one colour counts
// as lit.
float Brightness(const Rgb& c) { return std::max({c.r, c.g, c.b}); }

}  // namespace

TEST(ForgePictures, EveryPictureTheProgramOpensExistsDecodesAndHasPowerOfTwoSides) {
  std::set<std::string> catalogued;
  for (const PictureSpec& spec : PictureCatalogue())
    EXPECT_TRUE(catalogued.insert(spec.name).second) << "twice: " << spec.name;
  // Duplicates are caught above; with each listed name found below, equal counts mean the
  // catalogue holds no picture beyond the list, as long as the list repeats no name.
  EXPECT_EQ(catalogued.size(), std::size(kProgramPictures));
  for (const char* name : kProgramPictures) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(catalogued.count(name));
    Image img = Read(name);
    // Both decoded sides must be powers of two: 256x128 passes, 200x256 does not.
    EXPECT_TRUE(PowerOfTwo(img.width) && PowerOfTwo(img.height)) << img.width << "x" << img.height;
  }
}

// Regenerates a sample of pictures in both formats and compares the encoded bytes with the files
// on disk, so the forge must give identical output each time and the content folder must match the
// current forge.
TEST(ForgePictures, SameBytesAsTheContentFolderWhenMadeAgain) {
  for (const char* name : {"font.jpg", "sc5.jpg", "mamor.jpg", "bump5.bmp", "loading.bmp", "xp4.jpg", "stars1.jpg"}) {
    SCOPED_TRACE(name);
    const PictureSpec& spec = Spec(name);
    std::vector<uint8_t> again;
    // A failed encode ends the whole test, not just this name, because ASSERT returns from the
    // test body.
    ASSERT_TRUE(EncodePicture(spec, MakePicture(spec), again));
    std::ifstream f(kContent / name, std::ios::binary);
    std::vector<uint8_t> onDisk((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A missing file reads as no bytes and so fails the comparison rather than stopping the test.
    EXPECT_TRUE(again == onDisk);
  }
}

// A tiling material's wrap seam must be no sharper than its ordinary neighbouring pixels.
TEST(ForgePictures, TilingMaterialsHaveNoSeams) {
  for (const PictureSpec& spec : PictureCatalogue()) {
    if (!spec.tiles) continue;
    SCOPED_TRACE(spec.name);
    Image img = Read(spec.name);
    auto diff = [](const Rgb& a, const Rgb& b) {
      return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    // seamX compares the last column with the first, the pair a repeat puts side by side; inner
    // compares the two columns either side of the middle as the picture's ordinary neighbour
    // difference. Both are averaged per row.
    double seamX = 0, seamY = 0, inner = 0;
    for (int y = 0; y < img.height; ++y) {
      seamX += diff(img.at(img.width - 1, y), img.at(0, y));
      inner += diff(img.at(img.width / 2 - 1, y), img.at(img.width / 2, y));
    }
    seamX /= img.height;
    inner /= img.height;
    // seamY does the same for the bottom and top rows, averaged per column, and is judged against
    // the same column-based inner figure.
    for (int x = 0; x < img.width; ++x) seamY += diff(img.at(x, img.height - 1), img.at(x, 0));
    seamY /= img.width;
    // diff sums three channels, so it runs from 0 to 3. With inner = 0.04 the limits are 0.13
    // across the side seam and 0.15 across the top and bottom seam; the constants let nearly flat
    // materials pass a small seam.
    EXPECT_LE(seamX, 2.5 * inner + 0.03);
    EXPECT_LE(seamY, 2.5 * inner + 0.05);
  }
}

// Added with (one, one) or (alpha, one) blending, a sprite whose border is not black shows as a box.
TEST(ForgePictures, AdditiveSpritesAreBlackAtTheirBorder) {
  for (const char* name :
       {"star.jpg",        "white.jpg",      "sun2.jpg",     "esaflr.jpg", "basic2.jpg",      "circle.jpg",
        "circleempty.jpg", "circlefill.jpg", "sground.jpg",  "xp1.jpg",    "xp2.jpg",         "xp4.jpg",
        "xp8.jpg",         "xp9.jpg",        "xp10.jpg",     "smoke.jpg",  "spot.jpg",        "watpt.jpg",
        "dust1.jpg",       "moon.jpg",       "trilogy1.jpg", "s.jpg",      "introducing.jpg", "talvora.jpg",
        "logocol.jpg",     "btn.bmp",        "f16.jpg"}) {
    SCOPED_TRACE(name);
    Image img = Read(name);
    // border ends as the brightest pixel found on any of the four edges.
    float border = 0;
    for (int x = 0; x < img.width; ++x)
      border = std::max({border, Brightness(img.at(x, 0)), Brightness(img.at(x, img.height - 1))});
    for (int y = 0; y < img.height; ++y)
      border = std::max({border, Brightness(img.at(0, y)), Brightness(img.at(img.width - 1, y))});
    // 0.04 is about 10 in 8-bit terms; a single brighter edge pixel fails the picture.
    EXPECT_LT(border, 0.04f);
  }
}

// The overlay reads glyph row r from texture rows counted from the far edge of the file, glyphs upside
// down; rows 6 and 7 of the grid are never read and stay black.
TEST(ForgePictures, FontSheetCellsAreWhereTheOverlayReadsThem) {
  Image font = Read("font.jpg");
  // The sheet is a grid of 16 columns and 8 rows: a 256x256 font gives cells 16 wide and 32 high.
  int cw = font.width / 16, ch = font.height / 8;
  auto ink = [&](int code, float& centroidY) {
    // Codes from 32 fill the grid sixteen to a row, and grid row 0 is the last ch rows of the
    // file. 'A' (65) is index 33, column 1, grid row 2; with 32-pixel cells its cell starts at
    // file row 256 - 96 = 160.
    int i = code - 32, col = i % 16, row = i / 16;
    int top = font.height - (row + 1) * ch;  // file row where the cell starts
    // Only pixels above 0.6 count as ink, so faint glow around glyphs is ignored; sum is the total
    // ink and weighted its brightness-weighted row within the cell.
    double sum = 0, weighted = 0;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        float v = Brightness(font.at(col * cw + x, top + y));
        if (v > 0.6f) {
          sum += v;
          weighted += v * y;
        }
      }
    // The centroid is a fraction of the cell height measured from the cell's first file row, or -1
    // when the cell has no ink.
    centroidY = sum > 0 ? float(weighted / sum) / ch : -1;
    return sum;
  };
  float c;
  // Digits, both letter cases and the first and last printable marks must each carry some ink,
  // while the space must carry none.
  for (int code : {'0', '9', 'A', 'Z', 'a', 'z', '!', '~'}) EXPECT_GT(ink(code, c), 5.0) << char(code);
  EXPECT_EQ(ink(' ', c), 0.0);
  // '_' sits on the bottom of an upright cell: in the flipped file its ink is in the cell's upper part.
  ink('_', c);
  EXPECT_LT(c, 0.4f);
  // '^' is the opposite case: a mark at the top of an upright glyph lands low in the file's cell,
  // past 0.6.
  ink('^', c);
  EXPECT_GT(c, 0.6f);
  float unused = 0;
  // With 32-pixel cells the scan covers file rows 0 to 55 of the 64 that grid rows 6 and 7 occupy.
  for (int y = 0; y < 2 * ch - ch / 4; ++y)  // the last rows' glow may reach a little into row 6
    for (int x = 0; x < font.width; ++x) unused = std::max(unused, Brightness(font.at(x, y)));
  EXPECT_LT(unused, 0.05f);
}

// The emboss needs a mid-grey surface with relief above and below it, or the lamp shows nothing.
TEST(ForgePictures, ReliefHeightMapIsMidGreyWithRaisedAndEngravedParts) {
  Image bump = Read("bump5.bmp");
  std::vector<float> heights;
  // The red channel is taken as the height.
  for (const Rgb& p : bump.px) heights.push_back(p.r);
  std::sort(heights.begin(), heights.end());
  // The median must be mid-grey, between 0.44 and 0.56.
  EXPECT_NEAR(heights[heights.size() / 2], 0.5f, 0.06f);
  // heights.size() / 50 picks the 2nd and 98th percentiles, for 65536 pixels indices 1310 and
  // 64226: at least 2% of the surface must lie below 0.35 and at least 2% above 0.7.
  EXPECT_LT(heights[heights.size() / 50], 0.35f);
  EXPECT_GT(heights[heights.size() - heights.size() / 50], 0.7f);
}

// Cross-checks every catalogued file with decoders other than TurboJPEG and the reader above; the
// test is skipped, not failed, when either tool is absent.
TEST(ForgePictures, OutsideDecodersReadEveryFile) {
  if (std::system("command -v djpeg >/dev/null && command -v identify >/dev/null") != 0)
    GTEST_SKIP() << "djpeg or ImageMagick missing";
  for (const PictureSpec& spec : PictureCatalogue()) {
    std::string path = (kContent / spec.name).string();
    // BMP files go to ImageMagick's identify and JPEG files to djpeg with all output discarded;
    // only the exit status is checked, 0 meaning the tool read the file.
    std::string command = spec.format == PictureFormat::Bmp ? "identify '" + path + "' >/dev/null 2>&1"
                                                            : "djpeg '" + path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << spec.name;
  }
}
