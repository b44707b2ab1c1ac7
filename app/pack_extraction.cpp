/*
 * Unpacks the data packs into "Data" and removes them again. The listings made here are kept for
 * the whole run: the loading step walks one, and the exit deletes what both name. The files and
 * folder created by this run are recorded separately, so a failed start-up removes only those.
 */
#include "app/pack_extraction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack/entry_name.h"
#include "pack/pack.h"

PackListing StartupPackListing;
PackListing LoadingPackListing;
std::string PackFolder;

namespace {

// Set only when mkdir made the folder, so an existing folder is never removed by
// RemoveWhatThisRunUnpacked.
bool createdDataFolder = false;
std::vector<std::string> createdFiles;

// "Data/<name>" for an entry name that stays inside "Data"; empty for one that would leave it.
std::string PathInDataFolder(const char* entryName) {
  std::string relative = SafeRelativePath(entryName);
  // An empty result means the name was rejected; callers treat an empty path as "do not touch".
  if (relative.empty()) return {};
  return std::string(DataFolder) + "/" + relative;
}

PackListing ListOnce(const char* packFile) {
  PackListing listing;
  listing.count = ListPack(PackPath(packFile).c_str(), &listing.first);
  return listing;
}

}  // namespace

// A PackFolder of "share" makes this "share/data.pk1".
std::string PackPath(const char* packFile) { return PackFolder.empty() ? packFile : PackFolder + "/" + packFile; }

bool WriteWholeFile(const char* fileName, const uint8_t* buffer, uint32_t size) {
  FILE* file = std::fopen(fileName, "wb");
  if (!file) return false;
  // A null buffer counts as written whole and leaves an empty file.
  bool whole = !buffer || std::fwrite(buffer, 1, size, file) == size;
  // The close result counts too, since buffered bytes may fail to reach the file only at close.
  whole = std::fclose(file) == 0 && whole;
  if (!whole) std::remove(fileName);
  return whole;
}

bool CreateDataFolder() {
  if (mkdir(DataFolder, 0777) == 0) {
    createdDataFolder = true;
    return true;
  }
  struct stat info;
  return stat(DataFolder, &info) == 0 && S_ISDIR(info.st_mode);
}

bool ExtractEntryIntoData(const ArchiveEntry& entry, const char* packFile) {
  std::string path = PathInDataFolder(entry.name);
  if (path.empty()) return false;
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  if (!ExtractPackEntry(&buffer, &size, entry.name, PackPath(packFile).c_str(), PackPassword)) return false;
  // Checked before writing: an existing file is overwritten but not recorded, so a failed run does
  // not delete it.
  bool existed = access(path.c_str(), F_OK) == 0;
  bool written = WriteWholeFile(path.c_str(), buffer, size);
  std::free(buffer);
  if (written && !existed) createdFiles.push_back(path);
  return written;
}

bool UnpackStartupPack() {
  StartupPackListing = ListOnce(StartupPackFile);
  int unpacked = 0;
  for (const ArchiveEntry* entry = StartupPackListing.first; entry; entry = entry->next)
    if (ExtractEntryIntoData(*entry, StartupPackFile)) ++unpacked;
  // Counts successful writes, so a pack with 22 good entries also fails.
  return unpacked == StartupPackEntryCount;
}

void ListLoadingPack() { LoadingPackListing = ListOnce(LoadingPackFile); }

void DeleteExtractedFiles(const ArchiveEntry* first, const ArchiveEntry* second) {
  for (const ArchiveEntry* list : {first, second})
    for (const ArchiveEntry* entry = list; entry; entry = entry->next) {
      std::string path = PathInDataFolder(entry->name);
      if (!path.empty()) unlink(path.c_str());
    }
  // rmdir fails and leaves the folder when anything else is still in it.
  rmdir(DataFolder);
}

void RemoveWhatThisRunUnpacked() {
  for (const std::string& path : createdFiles) unlink(path.c_str());
  createdFiles.clear();
  // Only a folder this run created is removed, and only once it is empty.
  if (createdDataFolder) rmdir(DataFolder);
  createdDataFolder = false;
}

// Both listings are freed before they are cleared.
void ResetPackExtraction() {
  FreePackList(StartupPackListing.first);
  FreePackList(LoadingPackListing.first);
  StartupPackListing = {};
  LoadingPackListing = {};
  createdFiles.clear();
  createdDataFolder = false;
}
