// Which file goes into which data pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "tools/forge/geometry/data_notes.h"
#include "tools/forge/geometry/pack_contents.h"

namespace {

using namespace forge_geometry;

// Linear search; the lists are short enough.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Sizes match the declared counts, and a set union no larger than the sum means no name appears
// twice in one pack or in both; names must be non-empty, free of upper case and free of slashes or
// backslashes.
TEST(PackContents, TwentyOneAndOneHundredFortySevenDistinctLowerCaseNames) {
  const auto& startup = StartupPackEntries();
  const auto& loading = LoadingPackEntries();
  EXPECT_EQ(startup.size(), static_cast<size_t>(kStartupPackEntryCount));
  EXPECT_EQ(loading.size(), static_cast<size_t>(kLoadingPackEntryCount));
  std::set<std::string> all(startup.begin(), startup.end());
  all.insert(loading.begin(), loading.end());
  EXPECT_EQ(all.size(), startup.size() + loading.size()) << "a name is listed twice";
  for (const std::string& name : all) {
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) {
      return std::isupper(static_cast<unsigned char>(c)) || c == '/' || c == '\\';
    })) << name;
  }
}

// These files must come from the start-up pack, since they are needed before the loading pack is
// unpacked.
TEST(PackContents, TheStartUpPackHoldsWhatRunsBeforeTheLoadingPackIsUnpacked) {
  const auto& startup = StartupPackEntries();
  for (const char* name : {"loading.bmp", "btn.bmp", "loadings.bmp", "logocol.jpg", "init.xm", "font.jpg", "fps.jpg",
                           "slider.jpg", "sliders.jpg"})
    EXPECT_TRUE(Contains(startup, name)) << name;
  // Builds the twelve names sc1.jpg to sc12.jpg; n = 12 gives "sc12.jpg".
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(Contains(startup, "sc" + std::to_string(n) + ".jpg")) << n;
}

TEST(PackContents, EveryFileOfTheGeometryModuleIsInTheLoadingPack) {
  // The note files are checked through the same name constants the geometry module writes them
  // under.
  for (const char* name : {"face.map", "face.jpg", "data", "ship.jpg", kDataReadmeName, kDataLicenceName})
    EXPECT_TRUE(Contains(LoadingPackEntries(), name)) << name;
}

}  // namespace
