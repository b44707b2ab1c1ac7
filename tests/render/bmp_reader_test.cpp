/*
 * Tests the BMP reader at three levels. ReadBmpFile decodes files ImageMagick writes. DecodeBmp
 * decodes hand-built byte layouts, each with and without the 14-byte file header. Malformed files
 * must fail with an exact message on stderr. LoadBmpImage checks existence quietly and resolves
 * Data paths. BmpFile assembles a file field by field; ReadQuietly captures stderr so messages can
 * be compared. Decoded pixels are compared as packed RGB, bottom row first. A global environment
 * sets TALVORA_BATCH before any test, so a failure's message never waits on a dialog.
 */
#include "render/bmp_reader.h"

#include "test_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The reader's failures show messages; a test run never waits for a click on a dialog, even when run by
// hand on a display.
class BatchRun : public testing::Environment {
 public:
  // Done in a global environment so the variable holds before the first test runs.
  void SetUp() override { setenv("TALVORA_BATCH", "1", 1); }
};
// Registered during static initialisation; gtest takes ownership of the environment object.
testing::Environment* const batchRun = testing::AddGlobalTestEnvironment(new BatchRun);

// Lets unique_ptr release decoded images through FreeRgbImage rather than delete.
struct RgbImageDeleter {
  void operator()(RgbImage* image) const { FreeRgbImage(image); }
};
using RgbImagePtr = std::unique_ptr<RgbImage, RgbImageDeleter>;

// Little-endian, low byte first: 0x7C00 becomes 00 7C.
void Put16(Bytes* out, uint32_t v) { out->push_back(uint8_t(v)), out->push_back(uint8_t(v >> 8)); }
void Put32(Bytes* out, uint32_t v) { Put16(out, v & 0xFFFF), Put16(out, v >> 16); }

// A BMP built field by field, so a test can state exactly what the file says.
struct BmpFile {
  // false builds a packed DIB, starting at the information header.
  bool fileHeader = true;
  // 12 writes the core header with 16-bit width and height. Any other value writes the 40-byte
  // layout, including sizes the reader should reject.
  uint32_t headerSize = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> masks;  // written after the header (bit-field compression)
  Bytes palette;                // raw palette bytes
  Bytes pixels;                 // raw pixel bytes, rows padded by the test
  // A value of -1 or below means the offset points just past header, masks and palette.
  int64_t pixelOffset = -1;     // file header's offset; -1: where the pixels really are

  // Writes the header fields in BMP order, then masks, then palette. For SmallTrueColour the
  // offset is 14 + 40 = 54 and the file size field is 54 + 24 = 78. The info header also carries
  // compression, the pixel byte count, two 2835 resolutions, colours used and 0 important colours.
  Bytes Build() const {
    Bytes header;
    Put32(&header, headerSize);
    if (headerSize == 12) {
      Put16(&header, uint32_t(width)), Put16(&header, uint32_t(height)), Put16(&header, 1), Put16(&header, bits);
    } else {
      Put32(&header, uint32_t(width)), Put32(&header, uint32_t(height)), Put16(&header, 1), Put16(&header, bits);
      Put32(&header, compression), Put32(&header, uint32_t(pixels.size())), Put32(&header, 2835);
      Put32(&header, 2835), Put32(&header, colorsUsed), Put32(&header, 0);
    }
    for (uint32_t mask : masks) Put32(&header, mask);
    header.insert(header.end(), palette.begin(), palette.end());
    Bytes file;
    if (fileHeader) {
      const uint32_t offset = pixelOffset >= 0 ? uint32_t(pixelOffset) : uint32_t(14 + header.size());
      file = {'B', 'M'};
      Put32(&file, uint32_t(14 + header.size() + pixels.size())), Put32(&file, 0), Put32(&file, offset);
    }
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
  }
};

// 3 × 2, 24-bit: rows of 9 bytes padded to 12, bottom row first.
BmpFile SmallTrueColour() {
  BmpFile bmp;
  bmp.width = 3, bmp.height = 2;
  // Pixels are stored B, G, R: the bottom row reads red, green, blue, and the top row's first
  // pixel 10, 20, 30 decodes to R 30, G 20, B 10.
  bmp.pixels = {0,  0,  255, 0,  255, 0,  255, 0,  0,  0, 0, 0,  //
                10, 20, 30,  40, 50,  60, 70,  80, 90, 0, 0, 0};
  return bmp;
}

Bytes Decoded(const RgbImage* image) {
  // Rows come out tightly packed, width × 3 bytes each, with no padding.
  return Bytes(image->data, image->data + size_t(image->width) * image->height * 3);
}

// Reverses the row order of a tightly packed RGB picture (top row first <-> bottom row first).
Bytes FlipRows(const Bytes& rgb, int width, int height) {
  Bytes flipped(rgb.size());
  const size_t row = size_t(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(rgb.begin() + long(y * row), row, flipped.begin() + long((height - 1 - y) * row));
  return flipped;
}

RgbImagePtr ReadQuietly(const std::string& path, std::string* messages) {
  testing::internal::CaptureStderr();
  RgbImagePtr image(ReadBmpFile(path.c_str()));
  *messages = testing::internal::GetCapturedStderr();
  return image;
}

// ImageMagick writes each variant of one source picture; each must read back to the source's pixels.
struct MagickVariant {
  const char* name;
  const char* options;  // colour reduction and output format for `convert`
  int colours;          // 0: keep the source's colours
  uint32_t headerSize;
  uint16_t bits;
  uint32_t compression;
};

// Each row's header size, depth and compression are checked against the written bytes before
// decoding, so ImageMagick cannot silently write another kind.
const MagickVariant kMagickVariants[] = {
    {"info header, 24-bit", "-type TrueColor BMP3:", 0, 40, 24, 0},
    {"info header, 8-bit palette", "-type Palette -compress None BMP3:", 200, 40, 8, 0},
    {"info header, 8-bit run-length", "-type Palette -compress RLE BMP3:", 200, 40, 8, 1},
    {"info header, 4-bit palette", "-type Palette -compress None BMP3:", 16, 40, 4, 0},
    {"info header, 1-bit palette", "-type Palette BMP3:", 2, 40, 1, 0},
    {"core header, 24-bit", "-type TrueColor BMP2:", 0, 12, 24, 0},
    {"core header, 8-bit palette", "-type Palette BMP2:", 200, 12, 8, 0},
    {"core header, 4-bit palette", "-type Palette BMP2:", 16, 12, 4, 0},
    {"core header, 1-bit palette", "-type Palette BMP2:", 2, 12, 1, 0},
};

TEST(BmpReader, ImageMagickVariantsReadToTheSourcePixels) {
  TempFolder folder;
  // 13 × 7: an odd width, so every depth has row padding.
  const int width = 13, height = 7;
  for (const MagickVariant& variant : kMagickVariants) {
    SCOPED_TRACE(variant.name);
    const std::string source = folder.File("source.ppm"), bmp = folder.File("variant.bmp");
    std::string reduce = variant.colours ? " +dither -colors " + std::to_string(variant.colours) : "";
    // A fixed seed gives the same plasma picture each time. Reducing its colours first keeps the
    // palette variants lossless.
    ASSERT_TRUE(RunCommand("convert -seed 11 -size 13x7 plasma:fractal" + reduce + " -depth 8 '" + source + "'"));
    ASSERT_TRUE(RunCommand("convert '" + source + "' " + variant.options + "'" + bmp + "'"));
    Bytes file = ReadBytes(bmp);
    ASSERT_GT(file.size(), 30u);
    // The file is the kind this row claims to test.
    ASSERT_EQ(file[14], variant.headerSize);
    ASSERT_EQ(file[variant.headerSize == 12 ? 24 : 28], variant.bits);
    if (variant.headerSize == 40) {
      ASSERT_EQ(file[30], variant.compression);
    }

    // ImageMagick's raw RGB is top row first; the reader gives bottom row first.
    const Bytes expected = FlipRows(DecodeWithImageMagick(source, "rgb"), width, height);
    std::string messages;
    RgbImagePtr image = ReadQuietly(bmp, &messages);
    ASSERT_TRUE(image) << messages;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(Decoded(image.get()), expected);

    // The same picture without its file header (a packed DIB).
    WriteBytes(folder.File("variant.dib"), Bytes(file.begin() + 14, file.end()));
    image = ReadQuietly(folder.File("variant.dib"), &messages);
    ASSERT_TRUE(image) << messages;
    EXPECT_EQ(Decoded(image.get()), expected);
  }
}

struct HandMadeCase {
  const char* name;
  BmpFile bmp;
  int width, height;
  Bytes expected;  // R, G, B, bottom row first
};

std::vector<HandMadeCase> HandMadeCases() {
  std::vector<HandMadeCase> cases;
  {
    BmpFile bmp;  // 16-bit without masks is 5-5-5
    bmp.width = 2, bmp.height = 2, bmp.bits = 16;
    for (uint32_t pixel : {0x7C00u, 0x03E0u, 0x001Fu, 0x4210u}) Put16(&bmp.pixels, pixel);
    // Five bits per channel; 0x4210 holds 16 of 31 in each channel, which decodes to 132.
    cases.push_back({"16-bit 5-5-5", bmp, 2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 132, 132, 132}});
  }
  {
    BmpFile bmp;  // 16-bit 5-6-5 through bit-field masks, one pixel per row plus padding
    bmp.width = 1, bmp.height = 3, bmp.bits = 16, bmp.compression = 3, bmp.masks = {0xF800, 0x07E0, 0x001F};
    // Each one-pixel row is 2 bytes plus 2 of padding. 0x0400 is green 32 of 63 and decodes to
    // 130; 0x0010 is blue 16 of 31 and decodes to 132.
    for (uint32_t pixel : {0xF800u, 0x0400u, 0x0010u}) Put16(&bmp.pixels, pixel), Put16(&bmp.pixels, 0);
    cases.push_back({"16-bit 5-6-5 bit fields", bmp, 1, 3, {255, 0, 0, 0, 130, 0, 0, 0, 132}});
  }
  {
    BmpFile bmp;  // 32-bit: B, G, R and an unused byte
    bmp.width = 2, bmp.height = 1, bmp.bits = 32;
    bmp.pixels = {1, 2, 3, 99, 4, 5, 6, 99};
    // The fourth byte of each pixel is ignored; 1, 2, 3 as B, G, R is R 3, G 2, B 1.
    cases.push_back({"32-bit", bmp, 2, 1, {3, 2, 1, 6, 5, 4}});
  }
  {
    BmpFile bmp;  // 32-bit with the colour in the top three bytes
    bmp.width = 1, bmp.height = 1, bmp.bits = 32, bmp.compression = 3;
    // Read little-endian, the pixel is 0x0A141E77, so the masks give red 10, green 20 and blue 30.
    bmp.masks = {0xFF000000, 0x00FF0000, 0x0000FF00};
    bmp.pixels = {0x77, 30, 20, 10};
    cases.push_back({"32-bit bit fields", bmp, 1, 1, {10, 20, 30}});
  }
  {
    BmpFile bmp = SmallTrueColour();  // negative height: stored top row first
    bmp.height = -2;
    cases.push_back(
        {"24-bit top-down", bmp, 3, 2, {30, 20, 10, 60, 50, 40, 90, 80, 70, 255, 0, 0, 0, 255, 0, 0, 0, 255}});
  }
  {
    // 4-bit run-length, 5 × 3: a run, end of line, an odd absolute run (padded), a delta, a run clipped at
    // the row's end, end of picture. Skipped pixels keep index 0. Palette entry i is R = 8i, G = 255 - 16i,
    // B = 16i.
    BmpFile bmp;
    // Compression 2 is 4-bit run-length.
    bmp.width = 5, bmp.height = 3, bmp.bits = 4, bmp.compression = 2, bmp.colorsUsed = 16;
    // Entries are stored B, G, R, unused, so entry i decodes to R 8i, G 255 - 16i, B 16i.
    for (int i = 0; i < 16; ++i)
      bmp.palette.insert(bmp.palette.end(), {uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(8 * i), 0});
    // Bottom row: a run of 4 alternating 1, 2, then end of line, leaving x=4 at 0. Middle row: an
    // absolute run of 3 gives 3, 4, 5; a delta skips x=3; a run of 2 sevens at x=4 keeps one. Then
    // end of picture leaves the top row all 0.
    bmp.pixels = {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 2, 1, 0, 2, 0x77, 0, 1};
    auto colour = [](int i) { return Bytes{uint8_t(8 * i), uint8_t(255 - 16 * i), uint8_t(16 * i)}; };
    Bytes expected;
    for (int index : {1, 2, 1, 2, 0, 3, 4, 5, 0, 7, 0, 0, 0, 0, 0}) {
      Bytes c = colour(index);
      expected.insert(expected.end(), c.begin(), c.end());
    }
    cases.push_back({"4-bit run-length", bmp, 5, 3, expected});
  }
  {
    BmpFile bmp;  // core header, 1-bit, palette of three-byte entries
    bmp.headerSize = 12, bmp.width = 9, bmp.height = 1, bmp.bits = 1;
    bmp.palette = {0, 0, 0, 255, 255, 255};
    // Nine 1-bit pixels: 1,0,1,0,0,0,0,0 then 1. The two zero bytes pad the row to 4 bytes.
    bmp.pixels = {0b10100000, 0b10000000, 0, 0};
    cases.push_back({"core header, 1-bit", bmp, 9, 1, {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0,   0,   0,  0,
                                                       0,   0,   0,   0, 0, 0, 0,   0,   0,   0, 255, 255, 255}});
  }
  return cases;
}

TEST(BmpReader, HandMadeLayoutsDecodeToTheirPixels) {
  for (const HandMadeCase& c : HandMadeCases()) {
    SCOPED_TRACE(c.name);
    // Without the file header the reader must find the pixels on its own after header, masks and
    // palette.
    for (bool fileHeader : {true, false}) {
      BmpFile bmp = c.bmp;
      bmp.fileHeader = fileHeader;
      const Bytes file = bmp.Build();
      RgbImage* raw = nullptr;
      // The decoded image comes back through the out pointer and is handed to RgbImagePtr to free.
      ASSERT_EQ(DecodeBmp(file.data(), file.size(), &raw), BmpStatus::Ok);
      RgbImagePtr image(raw);
      EXPECT_EQ(image->width, c.width);
      EXPECT_EQ(image->height, c.height);
      EXPECT_EQ(Decoded(image.get()), c.expected);
    }
  }
}

struct HostileCase {
  const char* name;
  Bytes file;
  const char* message;
};

std::vector<HostileCase> HostileCases() {
  // Each case starts from the valid 3×2 file and changes one thing, so that change alone must
  // cause the failure.
  const Bytes valid = SmallTrueColour().Build();
  auto with = [&](auto change) {
    BmpFile bmp = SmallTrueColour();
    change(bmp);
    return bmp.Build();
  };
  // Only an unusable header size gives the first message; every other failure expects the second.
  const char* unknown = "Unknown DIB file format.";
  const char* conversion = "Image file conversion error.";
  std::vector<HostileCase> cases = {
      {"file header only", Bytes(valid.begin(), valid.begin() + 14), unknown},
      {"header size 108", with([](BmpFile& b) { b.headerSize = 108; }), unknown},
      {"header size 0", with([](BmpFile& b) { b.headerSize = 0; }), unknown},
      {"information header cut short", Bytes(valid.begin(), valid.begin() + 40), conversion},
      {"pixel offset past the end", with([](BmpFile& b) { b.pixelOffset = 1000; }), conversion},
      {"pixel offset near 4 GiB", with([](BmpFile& b) { b.pixelOffset = 0xFFFFFFF0; }), conversion},
      {"pixels one byte short", Bytes(valid.begin(), valid.end() - 1), conversion},
      {"more rows than data", with([](BmpFile& b) { b.height = 3; }), conversion},
      {"height of INT_MIN", with([](BmpFile& b) { b.height = INT32_MIN; }), conversion},
      {"negative width", with([](BmpFile& b) { b.width = -3; }), conversion},
      {"zero width", with([](BmpFile& b) { b.width = 0; }), conversion},
      {"zero height", with([](BmpFile& b) { b.height = 0; }), conversion},
      {"huge width", with([](BmpFile& b) { b.width = INT32_MAX; }), conversion},
      {"7 bits per pixel", with([](BmpFile& b) { b.bits = 7; }), conversion},
      {"run-length with 24 bits", with([](BmpFile& b) { b.compression = 1; }), conversion},
      {"bit fields with 24 bits", with([](BmpFile& b) { b.compression = 3; }), conversion},
      {"JPEG compression", with([](BmpFile& b) { b.compression = 4; }), conversion},
      {"bit-field masks cut off", with([](BmpFile& b) { b.bits = 32, b.compression = 3, b.pixels.clear(); }),
       conversion},
      {"palette index beyond the palette", with([](BmpFile& b) {
         // Pixel index 5 points past a palette of two colours.
         b.bits = 8, b.colorsUsed = 2, b.palette = Bytes(8, 0x40), b.pixels = {0, 1, 5, 0, 1, 0, 1, 0};
       }),
       conversion},
      {"more colours than 8 bits index",
       with([](BmpFile& b) { b.bits = 8, b.colorsUsed = 300, b.palette = Bytes(1200, 0), b.pixels = Bytes(8, 0); }),
       conversion},
      {"palette past the end", with([](BmpFile& b) { b.bits = 8, b.colorsUsed = 256, b.pixels = Bytes(8, 0); }),
       conversion},
      {"top-down run-length", with([](BmpFile& b) {
         // A negative height with run-length compression must be refused.
         b.bits = 8, b.compression = 1, b.height = -2, b.colorsUsed = 1, b.palette = Bytes(4, 0), b.pixels = {0, 1};
       }),
       conversion},
      {"run-length picture far larger than its data", with([](BmpFile& b) {
         // The picture claims 60000 × 60000 pixels while its run-length data is two bytes.
         b.bits = 8, b.compression = 1, b.width = 60000, b.height = 60000, b.colorsUsed = 1;
         b.palette = Bytes(4, 0), b.pixels = {0, 1};
       }),
       conversion},
  };
  // Without a file header the picture's size must still be checked.
  BmpFile packed = SmallTrueColour();
  // The packed file declares 5 rows but carries data for 2.
  packed.fileHeader = false, packed.height = 5;
  cases.push_back({"packed, more rows than data", packed.Build(), conversion});
  return cases;
}

TEST(BmpReader, HostileFilesFailWithTheirMessage) {
  TempFolder folder;
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("hostile.bmp");
    WriteBytes(path, c.file);
    std::string messages;
    RgbImagePtr image = ReadQuietly(path, &messages);
    EXPECT_FALSE(image);
    // Exact match: one "Error: " line per failure and nothing else printed.
    EXPECT_EQ(messages, std::string("Error: ") + c.message + "\n");
  }
}

TEST(BmpReader, UnreadableFilesFailWithTheOpenMessage) {
  TempFolder folder;
  WriteBytes(folder.File("empty.bmp"), {});
  // A missing file, an empty file and a folder all give the open message, which ends with two
  // newlines.
  for (const std::string& path : {folder.File("missing.bmp"), folder.File("empty.bmp"), folder.path()}) {
    SCOPED_TRACE(path);
    std::string messages;
    EXPECT_FALSE(ReadQuietly(path, &messages));
    EXPECT_EQ(messages, "Error: Failed to open DIB file " + path + ".\n\n");
  }
}

// Runs a test body with the working directory (the install folder) set to a folder, then restores it.
class InFolder {
 public:
  // Changes the working directory in the constructor and restores it in the destructor, so a
  // failing ASSERT still restores it.
  explicit InFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(BmpReader, LoadBmpImageChecksExistenceQuietlyAndResolvesDataPaths) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("Data"));
  WriteBytes(folder.File("Data/pic.bmp"), SmallTrueColour().Build());
  InFolder inside(folder.path());

  testing::internal::CaptureStderr();
  // A null name and a missing file return null without printing anything.
  EXPECT_EQ(LoadBmpImage(nullptr), nullptr);
  EXPECT_EQ(LoadBmpImage("data\\missing.bmp"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Backslashes and any case of "data" resolve to Data/pic.bmp, and LoadBmpImage and ReadBmpFile
  // decode the same pixels.
  for (const char* name : {"data\\pic.bmp", "Data/pic.bmp", "DATA\\pic.bmp"}) {
    SCOPED_TRACE(name);
    RgbImagePtr loaded(LoadBmpImage(name));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    RgbImagePtr read(ReadBmpFile(name));
    ASSERT_TRUE(read);
    EXPECT_EQ(Decoded(read.get()), Decoded(loaded.get()));
  }
}

}  // namespace
