// The walker that finds data names in source: only string literals outside comments count, escapes are
// undone, and a literal the code appends to (or a printf format) is marked as only the start of a name.
#include <gtest/gtest.h>

#include "tests/forge_packs/data_names.h"

namespace {

TEST(DataNames, FindsLiteralsOutsideCommentsAndMarksPartialNames) {
  const std::string source = R"src(// "data\\commented.jpg" in a line comment
/* "data/also_commented.jpg"
   over two lines */
char quote = '"'; const char* a = "data\\face.map";
const char* b = "Data/fall.mp3", *c = "logo.jpg", *d = "database/x.jpg";
std::string e = "data/sc" + std::to_string(n) + ".jpg";
snprintf(f, sizeof f, "DATA\\sc%d.jpg", n);
const char* g = "say \"data/not_a_name.jpg\"";
)src";
  std::vector<DataNameUse> uses = FindDataNames(source, "x.cpp");
  ASSERT_EQ(uses.size(), 4u);
  EXPECT_EQ(uses[0].literal, "data\\face.map");
  EXPECT_EQ(uses[0].where, "x.cpp:4");
  EXPECT_FALSE(uses[0].partial);
  EXPECT_EQ(uses[1].literal, "Data/fall.mp3");
  EXPECT_EQ(uses[1].where, "x.cpp:5");
  EXPECT_FALSE(uses[1].partial);
  EXPECT_EQ(uses[2].literal, "data/sc");
  EXPECT_TRUE(uses[2].partial);
  EXPECT_EQ(uses[3].literal, "DATA\\sc%d.jpg");
  EXPECT_TRUE(uses[3].partial);
  EXPECT_EQ(uses[3].where, "x.cpp:7");
}

}  // namespace
