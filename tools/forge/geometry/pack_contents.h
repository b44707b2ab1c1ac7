#pragma once
// Which forged file goes into which data pack. The start-up pack holds what the loading screen and the
// benchmark overlay read before the loading pack is unpacked; the loading pack holds everything else,
// including the two notes of our own (what the data is, and its licence).
#include <string>
#include <vector>

namespace forge_geometry {

constexpr int kStartupPackEntryCount = 21;   // "data.pk2"
constexpr int kLoadingPackEntryCount = 147;  // "data.pk1"

const std::vector<std::string>& StartupPackEntries();
const std::vector<std::string>& LoadingPackEntries();

}  // namespace forge_geometry
