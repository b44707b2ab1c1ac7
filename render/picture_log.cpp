/*
 * Keeps two lists for the run, every picture asked for and every one replaced by a fallback, each
 * tagged with the scene that was loading it. It also turns faults into the wording users see.
 */
#include "render/picture_log.h"

#include <cstdio>

#include "core/data_path.h"
#include "core/program_state.h"

namespace {

std::vector<PictureRecord> requests;
std::vector<PictureFallback> fallbacks;

// Outside a scene's draw state the scene is -1.
int LoadingScene() { return IsSceneDrawState(SceneState) ? SceneIndexOfState(SceneState) : -1; }

}  // namespace

std::string PictureFaultText(PictureFault fault) {
  switch (fault) {
    case PictureFault::Missing: return "is missing";
    case PictureFault::Unreadable: return "could not be read";
    case PictureFault::Undecodable: return "could not be decoded";
    case PictureFault::MaskSizeDiffers: return "is not the size of its mask";
    case PictureFault::NoMemory: return "did not fit in memory";
  }
  // Reached only for a value outside the five enumerators.
  return "could not be loaded";
}

void RecordPictureRequest(const std::string& dataName) {
  // The resolved path is stored, as the file was opened.
  requests.push_back({LoadingScene(), ResolveDataPath(dataName)});
}

void ReportPictureFallback(const std::string& dataName, const std::string& reason, const char* outcome) {
  PictureFallback fallback{{LoadingScene(), ResolveDataPath(dataName)}, reason, outcome};
  std::fprintf(stderr, "Talvora: picture %s %s; %s\n", fallback.file.c_str(), reason.c_str(), outcome);
  // Flushed so that the line is written out at once.
  std::fflush(stderr);
  fallbacks.push_back(std::move(fallback));
}

const std::vector<PictureRecord>& PictureRequests() { return requests; }
const std::vector<PictureFallback>& PictureFallbacks() { return fallbacks; }

// A copy, in the order the fallbacks were reported.
std::vector<PictureFallback> PictureFallbacksOfScene(int scene) {
  std::vector<PictureFallback> ofScene;
  for (const PictureFallback& fallback : fallbacks)
    if (fallback.scene == scene) ofScene.push_back(fallback);
  return ofScene;
}

void ForgetPictureRecords() {
  requests.clear();
  fallbacks.clear();
}
