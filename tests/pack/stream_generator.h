#pragma once
// Random but well-formed packed streams of the 2.0 method, for testing decoders against each other.
// They carry random symbols under random code tables (LZ blocks and multimedia blocks with one to four
// channels, table switches, every kind of match); they compress nothing.
#include <cstdint>
#include <vector>

namespace pack_test {

struct GeneratedStream {
  std::vector<uint8_t> packed;
  uint32_t minimumSize = 0;  // bytes the symbols produce at least (the last match may run longer)
  bool multimedia = false;   // at least one multimedia block
};

// `symbols` symbols in total; `multimediaShare` in 0..1 is the chance that a block is a multimedia block.
GeneratedStream GenerateStream20(uint32_t seed, int symbols, double multimediaShare);

// The entries of a solid archive: one stream cut into `parts`, each later part continuing the tables,
// window and match history of the one before (only the first starts with tables).
std::vector<GeneratedStream> GenerateSolidStreams20(uint32_t seed, int parts, int symbolsEach, double multimediaShare);

}  // namespace pack_test
