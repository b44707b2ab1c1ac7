// img/ in the installation folder: what the results page links, at the sizes the page gives them.
#include <gtest/gtest.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
// The installation's img folder, which the results page links to.
const fs::path kImg = fs::path(TALVORA_DIST_DIR) / "img";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// Decodes only the JPEG header. A header that fails to parse yields a zero Size, which callers
// compare against.
Size JpegSize(const std::string& bytes) {
  Size size;
  int subsampling = 0, colourspace = 0;
  tjhandle handle = tjInitDecompress();
  if (tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &size.width,
                          &size.height, &subsampling, &colourspace) != 0)
    size = {};
  tjDestroy(handle);
  return size;
}

// After the six-byte GIF signature, the width and height are little-endian 16-bit words at bytes 6
// and 8. For example, bytes 0x9E 0x01 give 414. Data under ten bytes, or without either signature,
// yields a zero Size.
Size GifSize(const std::string& bytes) {
  if (bytes.size() < 10 || (bytes.compare(0, 6, "GIF87a") != 0 && bytes.compare(0, 6, "GIF89a") != 0)) return {};
  auto word = [&](size_t at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
  return {word(6), word(8)};
}

TEST(ResultsPictures, ImgHoldsTheBackgroundTheLogoAndTwelveThumbnailsAtThePagesSizes) {
  std::set<std::string> expected = {"back.jpg", "logo.gif"};
  // Expects sc1th.jpg through sc12th.jpg.
  for (int n = 1; n <= 12; ++n) expected.insert("sc" + std::to_string(n) + "th.jpg");
  std::set<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(kImg)) shipped.insert(entry.path().filename().string());
  EXPECT_EQ(shipped, expected);

  EXPECT_EQ(GifSize(ReadAll(kImg / "logo.gif")), (Size{414, 153}));
  // The background only has to decode; its size is not fixed.
  EXPECT_NE(JpegSize(ReadAll(kImg / "back.jpg")), Size{});
  std::set<std::string> distinct;
  for (int n = 1; n <= 12; ++n) {
    std::string thumbnail = ReadAll(kImg / ("sc" + std::to_string(n) + "th.jpg"));
    EXPECT_EQ(JpegSize(thumbnail), (Size{70, 70})) << n;
    // The set holds file contents, so fewer than twelve members means two thumbnails are
    // byte-identical.
    distinct.insert(thumbnail);
  }
  EXPECT_EQ(distinct.size(), 12u) << "two scenes share a thumbnail";
}

// The forge's install modules again, into a folder of their own beside the same content: the same bytes
// as the build shipped, so the packs and pictures are reproducible and the shipped ones are current.
TEST(ResultsPictures, ThePacksAndPicturesModulesMakeTheSameBytesAgain) {
  char pattern[] = "/tmp/talvora-install-XXXXXX";
  // mkdtemp fills in the X's of pattern in place and returns it.
  fs::path folder = mkdtemp(pattern);
  // The symlink lets the forge read the built content unchanged while it writes its packs and img
  // beside it, inside the temporary folder.
  fs::create_directory_symlink(fs::path(TALVORA_BINARY_DIR) / "content" / "Data", folder / "Data");
  std::string command = std::string("'") + TALVORA_BINARY_DIR + "/tools/forge/talvora-forge' '" +
                        (folder / "Data").string() + "' packs results-pictures";
  // Runs only the packs and results-pictures modules.
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* pack : {"data.pk1", "data.pk2"})
    EXPECT_TRUE(ReadAll(folder / pack) == ReadAll(fs::path(TALVORA_DIST_DIR) / pack)) << pack;
  for (const auto& entry : fs::directory_iterator(kImg))
    EXPECT_TRUE(ReadAll(folder / "img" / entry.path().filename()) == ReadAll(entry.path())) << entry.path().filename();
  // remove_all deletes the symlink itself, not the content it points to.
  fs::remove_all(folder);
}

}  // namespace
