#pragma once
// The forge's content run writes the "Data" folder of an installation; the modules of this folder write
// what an installation holds beside it: the two data packs and the results page's pictures in img/.
#include <filesystem>

namespace forge_install {

constexpr const char* kPackPassword = "vembrask";
constexpr const char* kStartupPackName = "data.pk2";
constexpr const char* kLoadingPackName = "data.pk1";
constexpr const char* kResultsPicturesFolder = "img";

// The folder that holds `dataDir`: the installation the packs and img/ belong to.
std::filesystem::path InstallFolderOf(const std::filesystem::path& dataDir);

}  // namespace forge_install
