// A benchmark whose pack holds a damaged picture: the scene plays on the checker and is scored as usual, and
// the user learns which picture it was, on standard error and in the run's summary, while errlog.txt keeps
// holding GL errors only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/pack_extraction.h"
#include "benchmark_run.h"
#include "pack/pack.h"
#include "pack/writer.h"

namespace {

using namespace benchmark_run;
namespace fs = std::filesystem;

// A copy of the loading pack, every entry as it was but `damaged`, which becomes 3000 random bytes.
void WritePackWithDamagedEntry(const fs::path& from, const fs::path& to, const std::string& damaged) {
  ArchiveEntry* first = nullptr;
  ASSERT_GT(ListPack(from.c_str(), &first), 0);
  PackWriter writer;
  ASSERT_TRUE(writer.Open(to.string(), PackPassword)) << writer.error();
  for (ArchiveEntry* entry = first; entry; entry = entry->next) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(ExtractPackEntry(&data, &size, entry->name, from.c_str(), PackPassword), 1) << entry->name;
    std::string name = entry->name;
    for (char& c : name) c = c == '\\' ? '/' : c;
    if (name == damaged) {
      std::vector<uint8_t> noise(3000);
      uint32_t seed = 7;
      for (uint8_t& byte : noise) byte = uint8_t((seed = seed * 1103515245u + 12345u) >> 23);
      EXPECT_TRUE(writer.Add(entry->name, noise.data(), uint32_t(noise.size())));
    } else {
      EXPECT_TRUE(writer.Add(entry->name, data, size));
    }
    std::free(data);
  }
  FreePackList(first);
  ASSERT_TRUE(writer.Close()) << writer.error();
}

TEST_F(BenchmarkRunEndToEnd, ADamagedPictureIsDrawnAsTheCheckerScoredAndReported) {
  const fs::path pack = home / "data.pk1";
  const fs::path shipped = fs::read_symlink(pack);
  fs::remove(pack);
  ASSERT_NO_FATAL_FAILURE(WritePackWithDamagedEntry(shipped, pack, "fallright.jpg"));

  frameMs = "40";  // FALL's 28.5 s in some 700 frames, each counted at 25 fps
  const Finished run = RunProgram({"-b", "-r", "640x480@32", "-f", "0", "-g", "128", "-s", "9", "-d", "0", "-n", "damaged"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_NE(run.standardError.find("Talvora: picture Data/fallright.jpg could not be decoded; drawing a checker instead\n"),
            std::string::npos)
      << run.standardError;
  EXPECT_EQ(ReadText(home / "errlog.txt"), "") << "GL errors only";

  // The scene's line in the table before the score, with an average, and its category scored (the final
  // score needs every category, so it stays 0 for one scene).
  bool fallLine = false;
  for (const std::string& line : Lines(run.standardOutput))
    if (line.rfind("FALL ", 0) == 0) fallLine = std::atof(line.substr(5).c_str()) > 0;
  EXPECT_TRUE(fallLine) << run.standardOutput;

  ASSERT_TRUE(fs::is_directory(home / "runs"));
  const fs::path folder = fs::directory_iterator(home / "runs")->path();
  const nlohmann::json summary = nlohmann::json::parse(ReadText(folder / "summary.json"));
  const nlohmann::json& fall = summary["scenes"][0];
  EXPECT_EQ(fall["name"], "FALL");
  EXPECT_GT(fall["frames_measured"].get<int>(), 500);
  EXPECT_GT(summary["scores"]["fill_rate"].get<double>(), 0) << summary["scores"].dump();
  ASSERT_EQ(fall["pictures_replaced"].size(), 1u) << fall.dump();
  EXPECT_EQ(fall["pictures_replaced"][0]["file"], "Data/fallright.jpg");
  EXPECT_EQ(fall["pictures_replaced"][0]["reason"], "could not be decoded");
}

}  // namespace
