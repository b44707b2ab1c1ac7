// Every picture every scene loads, taken away or damaged one at a time: the scene plays on with the checker
// (CRYPT without its relief is skipped, as it always was), draws without a GL error, and the user is told
// which file it was and why, on standard error and in the run's records.
//
// Each scene is one test: first its Init in the intact content tells which pictures it asks for, then each
// of them is removed, cut short and replaced by noise in turn (the first 120 frames of the scene, which
// draw every layer at this step), and finally all of them are missing at once (the whole time line). A
// small window and a large clock step keep the hundreds of walks quick.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/late_resources.h"
#include "render/picture_log.h"
#include "scenes/scene_table.h"
#include "tests/scenes_kit/scene_gl_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int WindowWidth = 320, WindowHeight = 240;
constexpr double FrameMs = 1000;  // the scenes' clocks run seconds a frame: a walk is a few dozen frames
constexpr int WholeSceneFrames = 1000;  // more than any scene takes at this step (LOGO counts 401 frames)
constexpr int DamagedWalkFrames = 120;   // one damaged picture: enough to draw every layer (LOGO's would take 401)
constexpr int CryptIndex = 4;

enum class Damage { Missing, Truncated, Noise };

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::Missing: return "missing";
    case Damage::Truncated: return "truncated";
    case Damage::Noise: return "noise";
  }
  return "?";
}

// Removes the file, keeps the first 40% of its bytes, or puts 3000 random bytes in its place.
void DamageFile(const fs::path& link, const fs::path& original, Damage damage) {
  fs::remove(link);
  if (damage == Damage::Missing) return;
  std::vector<char> bytes;
  if (damage == Damage::Truncated) {
    std::ifstream in(original, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    bytes.resize(bytes.size() * 2 / 5);
  } else {
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) bytes.push_back(char((seed = seed * 1664525u + 1013904223u) >> 24));
  }
  std::ofstream out(link, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

int DrawStateOf(int scene) { return 2 * scene - 1; }

class PictureFaultSweep : public scene_test::SceneGLTest, public testing::WithParamInterface<int> {
 protected:
  PictureFaultSweep()
      : SceneGLTest({DrawStateOf(GetParam()), SceneTable[GetParam()].init, SceneTable[GetParam()].draw,
                     SceneTable[GetParam()].release}),
        index(GetParam()),
        row(SceneTable[GetParam()]) {}

  void TearDown() override {
    SceneGLTest::TearDown();
    ForgetPictureRecords();
  }

  static fs::path ContentData() { return fs::path(TALVORA_BINARY_DIR) / "content" / "Data"; }

  struct Outcome {
    int initResult = -1;
    int frames = 0;
    std::string standardError;
  };

  // One pass through the scene as the benchmark makes it, on the fixed-step clock.
  Outcome PlayScene(int maxFrames) {
    ForgetPictureRecords();
    SetClockForTesting(1.0, FrameMs);
    Settings.benchmark = true;
    SceneState = DrawStateOf(index);
    testing::internal::CaptureStderr();
    Outcome outcome;
    outcome.initResult = row.init();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "init";
    outcome.frames = WalkScene(maxFrames);
    outcome.standardError = testing::internal::GetCapturedStderr();
    row.release();
    return outcome;
  }

  // The pictures the scene's Init asks for, in the intact content (where none may fall back).
  std::vector<std::string> PicturesOfScene() {
    PlayScene(WholeSceneFrames);
    std::vector<std::string> files;
    for (const PictureRecord& request : PictureRequests())
      if (request.scene == index && std::find(files.begin(), files.end(), request.file) == files.end())
        files.push_back(request.file);
    EXPECT_TRUE(PictureFallbacks().empty()) << "the intact content loads whole";
    return files;
  }

  // The scene played through, and `file` (a data path as the records give it) was reported for it.
  void ExpectPlayedOnAndReported(const Outcome& outcome, const std::string& file, const std::string& reason,
                                 const std::string& what) {
    const bool skipsScene = index == CryptIndex && (file == "Data/rustyzz.bmp" || file == "Data/bump5.bmp");
    const bool handedOver = SceneState == DrawStateOf(index) + 1;
    if (skipsScene) {
      EXPECT_TRUE(handedOver && outcome.frames == 1) << what << ": CRYPT without its relief is skipped";
    } else {
      EXPECT_GT(outcome.frames, 5) << what << ": the scene plays on";
      EXPECT_TRUE(handedOver || outcome.frames == DamagedWalkFrames) << what << ": still playing, or handed over";
    }
    bool recorded = false;
    for (const PictureFallback& fallback : PictureFallbacks())
      recorded |= fallback.file == file && fallback.scene == index && fallback.reason.starts_with(reason);
    EXPECT_TRUE(recorded) << what << ": kept for the summary with its scene and \"" << reason << "\"";
    EXPECT_NE(outcome.standardError.find("Talvora: picture " + file + " " + reason), std::string::npos)
        << what << ": told on standard error, which said:\n"
        << outcome.standardError;
  }

  int index;
  const SceneRow& row;
};

TEST_P(PictureFaultSweep, EveryPictureMissingOrDamagedIsDrawnAsTheCheckerAndReported) {
  OpenWindow(WindowWidth, WindowHeight);
  ASSERT_NO_FATAL_FAILURE(UseLinkedContentFolder());
  LoadLateResources();  // the face relief and the ship, as the loading screen builds them
  const std::vector<std::string> pictures = PicturesOfScene();
  ASSERT_FALSE(pictures.empty()) << row.name << " loads pictures";

  for (const std::string& file : pictures) {
    // The install folder is the working directory.
    const fs::path link = file, original = ContentData() / fs::path(file).filename();
    for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Noise}) {
      const std::string what = file + " " + DamageName(damage);
      DamageFile(link, original, damage);
      const Outcome outcome = PlayScene(DamagedWalkFrames);
      ExpectPlayedOnAndReported(outcome, file, damage == Damage::Missing ? "is missing" : "could not be", what);
      fs::remove(link);
      fs::create_symlink(original, link);
    }
  }

  // Nothing at all: the scene still plays (CRYPT is skipped), and what it reports are its own pictures, each
  // as missing (a mask is not looked for once its colour picture is missing).
  for (const std::string& file : pictures) fs::remove(file);
  const Outcome outcome = PlayScene(WholeSceneFrames);
  EXPECT_EQ(SceneState, DrawStateOf(index) + 1);
  EXPECT_TRUE(index == CryptIndex ? outcome.frames == 1 : outcome.frames > 5) << outcome.frames << " frames";
  EXPECT_FALSE(PictureFallbacks().empty());
  for (const PictureFallback& fallback : PictureFallbacks()) {
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), fallback.file), pictures.end()) << fallback.file;
    EXPECT_EQ(fallback.reason, "is missing") << fallback.file;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PictureFaultSweep, testing::Range(0, SceneCount),
                         [](const testing::TestParamInfo<int>& info) { return std::string(SceneTable[info.param].name); });

}  // namespace
