// The forge's sound module: renders every sound file, one file per thread at a time, so the bytes of a
// file never depend on how the work was shared out.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tools/forge/forge_module.h"
#include "tools/forge/sound/sound_catalog.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool RunSounds(const std::filesystem::path& outputDir) {
  std::vector<SoundFile> files = SoundCatalog();
  std::stable_sort(files.begin(), files.end(), [](const SoundFile& a, const SoundFile& b) { return a.cost > b.cost; });
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&] {
    for (size_t i; (i = next++) < files.size();) {
      std::vector<uint8_t> bytes = files[i].make();
      if (bytes.empty() || !WriteFile(outputDir / files[i].name, bytes)) {
        std::fprintf(stderr, "talvora-forge: could not make %s\n", files[i].name.c_str());
        ok = false;
      }
    }
  };
  unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return ok;
}

ForgeModuleRegistration registration("sounds", 20, RunSounds);

}  // namespace
