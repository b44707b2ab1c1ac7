// Our decoders against an independent one (unar) where no fixture reaches: packed streams are decoded
// by ours, wrapped in an archive whose header carries the size and CRC-32 of what ours produced, and
// extracted by unar. Where unar extracts an entry cleanly, the bytes must agree; a checksum failure in
// unar is a disagreement too.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>

#include "pack/archive_format.h"
#include "pack/crc32.h"
#include "pack/packed_input.h"
#include "pack/unpacker.h"
#include "pack_test_util.h"
#include "stream_generator.h"

using namespace pack_test;

namespace {

struct Stream {
  std::string origin;
  uint8_t version;
  Bytes packed;
  uint32_t size;
  bool multimedia = false;
};

bool DecodeOurs(const Stream& s, Bytes& out) {
  Unpacker unpacker;
  MemorySource source(s.packed.data(), s.packed.size());
  BitInput input(source);
  out.assign(s.size, 0);
  return unpacker.Unpack(s.version, input, s.size, false, out.data());
}

// The packed stream, size and version of each compressed entry of a fixture archive.
std::vector<Stream> FixtureStreams(const std::string& archive) {
  using namespace archive_format;
  Bytes b = ReadFile(FixturePath(archive));
  std::vector<Stream> streams;
  if (b.size() < 7 + kMainHeaderSize) return streams;  // missing or cut short: the caller's count fails
  size_t pos = 7 + LoadLe16(&b[7 + 5]);
  while (pos + 32 <= b.size()) {
    uint16_t flags = LoadLe16(&b[pos + 3]), headerSize = LoadLe16(&b[pos + 5]);
    uint32_t data = (flags & kLongBlock) ? LoadLe32(&b[pos + 7]) : 0;
    if (headerSize < 7 || pos + headerSize + data > b.size()) break;
    if (b[pos + 2] == kFileHeader && data > 0 && b[pos + 25] != kMethodStored) {
      Stream s{archive, b[pos + 24], Bytes(b.begin() + pos + headerSize, b.begin() + pos + headerSize + data),
               LoadLe32(&b[pos + 11])};
      streams.push_back(s);
    }
    pos += headerSize + data;
  }
  return streams;
}

TEST(PackDifferential, OurDecodersAgreeWithUnar) {
  if (!HaveCommand("unar")) GTEST_SKIP() << "unar is not installed (Debian package unar); differential test skipped";
  std::vector<Stream> candidates;
  std::mt19937 random(20261212);
  // 1. The fixtures' own streams, each mutated in one to three bytes many times over.
  std::vector<Stream> originals;
  for (const char* archive : {"Rar2.rar", "Rar15.rar", "rar2-unix-owner.rar"})
    for (const Stream& s : FixtureStreams(archive)) originals.push_back(s);
  ASSERT_EQ(originals.size(), 7u);
  for (const Stream& s : originals) candidates.push_back(s);
  for (int round = 0; round < 250; ++round) {
    for (const Stream& original : originals) {
      Stream s = original;
      s.origin += " mutated";
      int changes = 1 + int(random() % 3);
      for (int c = 0; c < changes; ++c) s.packed[random() % s.packed.size()] ^= uint8_t(1 + random() % 255);
      candidates.push_back(s);
    }
  }
  // 2. Generated well-formed 2.0 streams, most of them switching to the multimedia mode.
  for (uint32_t seed = 0; seed < 600; ++seed) {
    GeneratedStream g = GenerateStream20(seed, 200 + int(seed % 7) * 400, seed % 4 == 0 ? 0.0 : 0.6);
    candidates.push_back(
        {g.multimedia ? "generated, multimedia" : "generated, LZ only", 20, g.packed, g.minimumSize, g.multimedia});
  }
  // 3. Random bytes that open with a multimedia table header.
  for (uint32_t seed = 0; seed < 400; ++seed) {
    Bytes bytes = RandomBytes(64 + seed % 512, 7000 + seed);
    bytes[0] |= 0x80;
    candidates.push_back({"random multimedia", 20, bytes, 1 + seed * 13 % 3000, true});
  }

  // Decode each with ours; keep those ours decodes, in archives of a few hundred entries each.
  struct Kept {
    Stream stream;
    Bytes ours;
  };
  std::vector<Kept> kept;
  std::map<std::string, std::pair<int, int>> perOrigin;  // origin -> (tried, decoded by ours)
  for (const Stream& s : candidates) {
    Bytes out;
    bool ok = DecodeOurs(s, out);
    perOrigin[s.origin].first++;
    if (!ok) continue;
    perOrigin[s.origin].second++;
    kept.push_back({s, out});
  }
  std::string dir = MakeTempDir();
  int unarClean = 0, unarChecksum = 0, unarOther = 0, agree = 0, multimedia = 0, multimediaClean = 0;
  std::vector<std::string> disagreements;
  std::map<std::string, int> otherReasons;
  const size_t kBatch = 300;
  for (size_t first = 0; first < kept.size(); first += kBatch) {
    std::vector<RawEntry> entries;
    size_t last = std::min(kept.size(), first + kBatch);
    for (size_t i = first; i < last; ++i) {
      const Kept& k = kept[i];
      char name[32];
      std::snprintf(name, sizeof name, "s%05zu.bin", i);
      entries.push_back({name, k.stream.packed, uint32_t(k.ours.size()), Crc32(k.ours.data(), k.ours.size()), 0x8000,
                         k.stream.version, '3'});
    }
    std::string archive = dir + "/batch" + std::to_string(first) + ".rar";
    std::string outDir = dir + "/out" + std::to_string(first);
    WriteFile(archive, BuildArchive(entries));
    std::string log;
    RunCommand("unar -f -D -o " + outDir + " " + archive, &log);
    std::istringstream lines(log);
    std::map<std::string, std::string> status;
    for (std::string line; std::getline(lines, line);) {
      size_t at = line.find("s0");
      if (at == std::string::npos || line.find(".bin") == std::string::npos) continue;
      status[line.substr(at, 10)] = line;
    }
    for (size_t i = first; i < last; ++i) {
      const Kept& k = kept[i];
      char name[32];
      std::snprintf(name, sizeof name, "s%05zu.bin", i);
      const std::string& line = status[name];
      if (k.stream.multimedia) ++multimedia;
      if (line.find("OK.") != std::string::npos) {
        ++unarClean;
        if (k.stream.multimedia) ++multimediaClean;
        if (ReadFile(outDir + "/" + name) == k.ours)
          ++agree;
        else
          disagreements.push_back(std::string(name) + " (" + k.stream.origin + "): bytes differ");
      } else if (line.find("hecksum") != std::string::npos || line.find("CRC") != std::string::npos) {
        ++unarChecksum;
        disagreements.push_back(std::string(name) + " (" + k.stream.origin + "): " + line);
      } else {
        ++unarOther;
        otherReasons[k.stream.origin + ": " +
                     (line.empty() ? std::string("(no line)")
                                   : line.substr(line.find("...") == std::string::npos ? 0 : line.find("...")))]++;
      }
    }
  }
  std::printf("differential: %zu streams tried, %zu decoded by ours (%d with multimedia blocks)\n", candidates.size(),
              kept.size(), multimedia);
  for (const auto& [origin, counts] : perOrigin)
    std::printf("  %-28s tried %4d, decoded by ours %4d\n", origin.c_str(), counts.first, counts.second);
  std::printf(
      "  unar: %d extracted cleanly (%d multimedia), %d checksum failures, %d other failures; "
      "%d agree byte for byte\n",
      unarClean, multimediaClean, unarChecksum, unarOther, agree);
  for (const auto& [reason, count] : otherReasons) std::printf("  unar failed %4d x %s\n", count, reason.c_str());
  for (const std::string& d : disagreements) ADD_FAILURE() << "disagreement: " << d;
  EXPECT_EQ(unarOther, 0) << "unar rejected streams that ours decoded";
  EXPECT_GT(unarClean, 1000);
  EXPECT_GT(multimediaClean, 300);
  RunCommand("rm -rf " + dir);
}

}  // namespace

namespace {

// Solid archives: each entry continues the window, tables and match history of the one before. Ours
// decodes them through ExtractPackEntry (which walks the entries before the one asked for) and unar
// extracts the whole archive; both must give the same bytes.
TEST(PackDifferential, SolidArchivesAgreeWithUnar) {
  if (!HaveCommand("unar")) GTEST_SKIP() << "unar is not installed (Debian package unar); differential test skipped";
  std::string dir = MakeTempDir();
  int archives = 0, entriesChecked = 0, multimediaEntries = 0;
  for (uint32_t seed = 0; seed < 30; ++seed) {
    int parts = 2 + int(seed % 5);
    auto streams = GenerateSolidStreams20(seed, parts, 300, seed % 3 == 0 ? 0.0 : 0.5);
    // Our decoder, straight through, gives each entry's bytes.
    Unpacker unpacker;
    std::vector<Bytes> ours;
    std::vector<RawEntry> entries;
    for (int p = 0; p < parts; ++p) {
      const GeneratedStream& g = streams[p];
      MemorySource source(g.packed.data(), g.packed.size());
      BitInput input(source);
      Bytes out(g.minimumSize);
      ASSERT_TRUE(unpacker.Unpack(20, input, g.minimumSize, p > 0, out.data())) << seed << " part " << p;
      entries.push_back({"part" + std::to_string(p) + ".bin", g.packed, g.minimumSize, Crc32(out.data(), out.size()),
                         uint16_t(p ? 0x8010 : 0x8000), 20, '3'});
      multimediaEntries += g.multimedia;
      ours.push_back(out);
    }
    std::string archive = dir + "/solid" + std::to_string(seed) + ".rar";
    WriteFile(archive, BuildArchive(entries, archive_format::kMainSolid));
    ++archives;
    // The public reader, asked for each entry on its own.
    for (int p = 0; p < parts; ++p) EXPECT_EQ(Extract(archive, entries[p].name).data, ours[p]) << seed << " " << p;
    std::string outDir = dir + "/out" + std::to_string(seed), log;
    EXPECT_EQ(RunCommand("unar -f -D -o " + outDir + " " + archive, &log), 0) << log;
    for (int p = 0; p < parts; ++p) {
      EXPECT_EQ(ReadFile(outDir + "/" + entries[p].name), ours[p]) << "seed " << seed << " part " << p;
      ++entriesChecked;
    }
  }
  std::printf("differential, solid: %d archives, %d entries (%d with multimedia blocks), all compared with unar\n",
              archives, entriesChecked, multimediaEntries);
  RunCommand("rm -rf " + dir);
}

}  // namespace
