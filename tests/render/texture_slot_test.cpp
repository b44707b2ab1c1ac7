/*
 * Checks TextureSlot against a live OpenGL context from GlContextTest, using pictures the suite
 * makes once with ImageMagick's convert in a temporary folder, plus a truncated copy to serve as a
 * corrupt file. Every load leaves a bound 2D texture with repeat wrapping, linear and
 * mipmap-nearest filtering and a full mipmap chain. Its level 0 equals the JpegImage decode of the
 * same file, or a 2 × 2 luminance checker when the picture or its mask can't be used. glName holds
 * the GL texture name plus one, so 0 means no texture. Further tests cover rescaling to powers of
 * two, null names, repeated deletes, binding, and file names cut to 63 characters.
 */
#include "render/texture_slot.h"

#include "gl_context.h"
#include "render/jpeg_image.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Queries whatever texture is bound to GL_TEXTURE_2D, so Load or Bind must have run first; a level
// that doesn't exist reports 0.
GLint LevelParameter(int level, GLenum name) {
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
  return value;
}

GLint TextureParameter(GLenum name) {
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

GLint BoundTexture() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  return bound;
}

// The buffer is sized from the level's own sides, e.g. 64 × 32 × 3 = 6144 bytes. Pack alignment 1
// stops rows being padded to 4 bytes, which would overrun the buffer for a 1 × 1 RGB level of 3
// bytes. The default of 4 is then put back.
Bytes ReadLevel(int level, GLenum format, int channels) {
  Bytes pixels(size_t(LevelParameter(level, GL_TEXTURE_WIDTH)) * LevelParameter(level, GL_TEXTURE_HEIGHT) * channels);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return pixels;
}

// EXPECT rather than ASSERT lets a failed decode return an empty buffer, so the caller's
// comparison fails instead of reading a null pointer. The size is width × height × bytes per
// pixel, e.g. 64 × 32 × 1 = 2048 for a mask read as grey.
Bytes Decode(const std::string& path, bool grey) {
  JpegImage image;
  EXPECT_TRUE(image.LoadJpeg(path.c_str(), grey)) << path;
  if (!image.pixels) return {};
  return Bytes(image.pixels, image.pixels + size_t(image.width) * image.height * (image.bitsPerPixel / 8));
}

// The bound texture's levels halve down to 1 × 1 and stop there.
void ExpectFullMipmapChain() {
  // e.g. 64 × 32 gives 32 × 16, 16 × 8, 8 × 4, 4 × 2, 2 × 1 and 1 × 1 at levels 1 to 6; a side
  // already at 1 stays 1 while the other still halves.
  int level = 0;
  GLint width = LevelParameter(0, GL_TEXTURE_WIDTH), height = LevelParameter(0, GL_TEXTURE_HEIGHT);
  ASSERT_GT(width, 0);
  while (width > 1 || height > 1) {
    ++level;
    width = std::max(1, width / 2), height = std::max(1, height / 2);
    EXPECT_EQ(LevelParameter(level, GL_TEXTURE_WIDTH), width) << "level " << level;
    EXPECT_EQ(LevelParameter(level, GL_TEXTURE_HEIGHT), height) << "level " << level;
  }
  // The level after the last must report width 0, meaning there is no extra level.
  EXPECT_EQ(LevelParameter(level + 1, GL_TEXTURE_WIDTH), 0);
}

// What level 0 should hold: the colour decode, the grey decode, the colour decode with the mask as
// alpha, or the 2 × 2 fallback checker.
enum class Expect { Rgb, Luminance, Rgba, Checker };

class TextureSlotTest : public GlContextTest {
 protected:
  // A failing convert marks the test as failed, but setup carries on with the remaining pictures.
  static void SetUpTestSuite() {
    GlContextTest::SetUpTestSuite();
    folder_ = new TempFolder;
    auto make = [](const std::string& name, const std::string& picture) {
      EXPECT_TRUE(RunCommand("convert " + picture + " -quality 90 '" + folder_->File(name) + "'"));
    };
    make("colour.jpg", "-seed 5 -size 64x32 plasma:fractal");
    make("grey.jpg", "-seed 6 -size 64x32 plasma:fractal -colorspace Gray");
    // Rotated by 90 degrees this becomes 64 × 32, the same size as colour.jpg and grey.jpg;
    // small-mask.jpg stays 32 × 32 so that the size check fails.
    make("mask.jpg", "-size 32x64 gradient:white-black -rotate 90");
    make("small-mask.jpg", "-size 32x32 gradient:white-black");
    make("odd.jpg", "-seed 7 -size 48x20 plasma:fractal");
    const Bytes colour = ReadBytes(folder_->File("colour.jpg"));
    // The first half of a valid file, so it begins as a JPEG but its data ends early.
    WriteBytes(folder_->File("corrupt.jpg"), Bytes(colour.begin(), colour.begin() + long(colour.size() / 2)));
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
    GlContextTest::TearDownTestSuite();
  }
  static std::string File(const std::string& name) { return folder_->File(name); }

  static inline TempFolder* folder_ = nullptr;
};

TEST_F(TextureSlotTest, LoadGivesThePictureOrTheCheckerWithFullMipmaps) {
  struct Case {
    const char* name;
    std::string file, mask;
    bool loaded;
    Expect expect;
  };
  const Case cases[] = {
      {"colour", File("colour.jpg"), "", true, Expect::Rgb},
      {"grey", File("grey.jpg"), "", true, Expect::Luminance},
      {"colour with mask", File("colour.jpg"), File("mask.jpg"), true, Expect::Rgba},
      {"grey colour file with mask", File("grey.jpg"), File("mask.jpg"), true, Expect::Rgba},
      {"mask of another size", File("colour.jpg"), File("small-mask.jpg"), false, Expect::Checker},
      {"missing file", File("missing.jpg"), "", false, Expect::Checker},
      {"corrupt file", File("corrupt.jpg"), "", false, Expect::Checker},
      {"missing mask", File("colour.jpg"), File("missing.jpg"), false, Expect::Checker},
      {"corrupt mask", File("colour.jpg"), File("corrupt.jpg"), false, Expect::Checker},
      {"corrupt colour file with mask", File("corrupt.jpg"), File("mask.jpg"), false, Expect::Checker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureSlot slot;
    // An empty mask string stands for no mask and is passed as null.
    EXPECT_EQ(slot.Load(c.file.c_str(), c.mask.empty() ? nullptr : c.mask.c_str()), c.loaded);
    // Every case makes a texture, failed loads included, and each load leaves that texture bound.
    ASSERT_NE(slot.glName, 0u);
    EXPECT_EQ(BoundTexture(), GLint(slot.glName - 1));
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    ExpectFullMipmapChain();

    const GLint red = LevelParameter(0, GL_TEXTURE_RED_SIZE), alpha = LevelParameter(0, GL_TEXTURE_ALPHA_SIZE);
    const GLint luminance = LevelParameter(0, GL_TEXTURE_LUMINANCE_SIZE);
    switch (c.expect) {
      case Expect::Rgb:
        EXPECT_TRUE(red > 0 && alpha == 0 && luminance == 0);
        EXPECT_EQ(ReadLevel(0, GL_RGB, 3), Decode(c.file, false));
        break;
      case Expect::Luminance:
        EXPECT_TRUE(red == 0 && alpha == 0 && luminance > 0);
        EXPECT_EQ(ReadLevel(0, GL_LUMINANCE, 1), Decode(c.file, false));
        break;
      case Expect::Rgba: {
        EXPECT_TRUE(red > 0 && alpha > 0 && luminance == 0);
        // The mask is decoded as grey, one byte per pixel, so its size counts pixels; 6144 colour
        // bytes over 2048 mask bytes give a step of 3.
        const Bytes colour = Decode(c.file, false), mask = Decode(c.mask, true);
        const size_t step = colour.size() / mask.size();  // 3, or 1 for a grey colour file
        Bytes expected;
        for (size_t i = 0; i < mask.size(); ++i) {
          const unsigned char* p = &colour[i * step];
          // A grey colour file repeats its one byte into red, green and blue; the mask byte
          // becomes alpha.
          expected.insert(expected.end(), {p[0], p[step == 3 ? 1 : 0], p[step == 3 ? 2 : 0], mask[i]});
        }
        EXPECT_EQ(ReadLevel(0, GL_RGBA, 4), expected);
        break;
      }
      case Expect::Checker:
        EXPECT_TRUE(red == 0 && alpha == 0 && luminance > 0);
        // Black, white, white, black: the fallback checker, which also sets the slot's width and
        // height to 2.
        EXPECT_EQ(ReadLevel(0, GL_LUMINANCE, 1), (Bytes{0, 255, 255, 0}));
        EXPECT_EQ(slot.width, 2);
        EXPECT_EQ(slot.height, 2);
        break;
    }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);  // restored after the upload of tightly packed rows
  }
}

TEST_F(TextureSlotTest, PicturesOfOtherSidesAreRescaledToPowersOfTwo) {
  TextureSlot slot;
  ASSERT_TRUE(slot.Load(File("odd.jpg").c_str()));
  slot.Bind();
  const GLint width = LevelParameter(0, GL_TEXTURE_WIDTH), height = LevelParameter(0, GL_TEXTURE_HEIGHT);
  // A power of two has a single bit set, so clearing its lowest set bit leaves 0: 64 & 63 is 0,
  // but 48 & 47 is 32.
  EXPECT_EQ(width & (width - 1), 0) << width;
  EXPECT_EQ(height & (height - 1), 0) << height;
  ExpectFullMipmapChain();
}

TEST_F(TextureSlotTest, LoadWithoutANameLeavesTheSlotAsItWas) {
  TextureSlot slot;
  // A null name fails without making a texture.
  EXPECT_FALSE(slot.Load(nullptr));
  EXPECT_EQ(slot.glName, 0u);

  ASSERT_TRUE(slot.Load(File("colour.jpg").c_str()));
  const GLuint name = slot.glName;
  const std::string fileName = slot.fileName;
  // A null name with a mask also fails, and the earlier texture and file name stay; level 0 still
  // being 64 wide shows colour.jpg's picture is untouched.
  EXPECT_FALSE(slot.Load(nullptr, File("mask.jpg").c_str()));
  EXPECT_EQ(slot.glName, name);
  EXPECT_EQ(slot.fileName, fileName);
  slot.Bind();
  EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 64);
}

TEST_F(TextureSlotTest, DeleteIsHarmlessAnyNumberOfTimes) {
  TextureSlot neverLoaded;
  neverLoaded.Delete();
  neverLoaded.Delete();
  EXPECT_EQ(neverLoaded.glName, 0u);

  TextureSlot slot;
  slot.Load(File("missing.jpg").c_str());  // a checker still makes a texture to delete
  const GLuint texture = slot.glName - 1;
  EXPECT_TRUE(glIsTexture(texture));
  // After Delete the GL name no longer exists and glName is back to 0, so the second Delete has
  // nothing to free.
  slot.Delete();
  EXPECT_EQ(slot.glName, 0u);
  EXPECT_FALSE(glIsTexture(texture));
  slot.Delete();
  EXPECT_EQ(slot.glName, 0u);

  // Loaded again after a delete, then deleted by going out of scope.
  GLuint again = 0;
  {
    // Leaving this block runs the destructor, which deletes the texture as Delete does.
    TextureSlot scoped;
    ASSERT_TRUE(scoped.Load(File("grey.jpg").c_str()));
    again = scoped.glName - 1;
    EXPECT_TRUE(glIsTexture(again));
  }
  EXPECT_FALSE(glIsTexture(again));
}

TEST_F(TextureSlotTest, BindSelectsTheSlotsTexture) {
  TextureSlot first, second, empty;
  ASSERT_TRUE(first.Load(File("colour.jpg").c_str()));
  ASSERT_TRUE(second.Load(File("grey.jpg").c_str()));
  first.Bind();
  EXPECT_EQ(BoundTexture(), GLint(first.glName - 1));
  second.Bind();
  EXPECT_EQ(BoundTexture(), GLint(second.glName - 1));
  empty.Bind();
  // An empty slot binds texture 0, replacing whatever was bound before.
  EXPECT_EQ(BoundTexture(), 0);
}

TEST_F(TextureSlotTest, FileNamesOfUpTo63CharactersFitTheSlot) {
  std::filesystem::create_directory(File("Data"));
  const std::filesystem::path previous = std::filesystem::current_path();
  // The data path is looked up from the working directory, so the test moves into the temporary
  // folder and moves back at the end.
  std::filesystem::current_path(folder_->path());

  // "data\" and a name padded to 63 characters in all; the data path resolves to Data/.
  std::string name = "data\\";
  // 5 characters of prefix and 4 of extension leave a stem of 63 − 5 − 4 = 54.
  const std::string stem(63 - name.size() - 4, 'n');
  name += stem + ".jpg";
  ASSERT_EQ(name.size(), 63u);
  std::filesystem::copy_file(File("colour.jpg"), File("Data/" + stem + ".jpg"));
  TextureSlot slot;
  EXPECT_TRUE(slot.Load(name.c_str()));
  EXPECT_STREQ(slot.fileName, name.c_str());

  // A longer name still loads; the slot keeps its first 63 characters.
  const std::string longStem(90, 'x');
  std::filesystem::copy_file(File("colour.jpg"), File("Data/" + longStem + ".jpg"));
  // 5 + 90 + 4 = 99 characters in all.
  const std::string longName = "data\\" + longStem + ".jpg";
  EXPECT_TRUE(slot.Load(longName.c_str()));
  EXPECT_EQ(std::string(slot.fileName), longName.substr(0, 63));

  std::filesystem::current_path(previous);
}

}  // namespace
