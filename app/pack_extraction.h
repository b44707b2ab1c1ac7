#pragma once
// The data packs on disk: unpacking their entries into "Data" and removing them again.
#include <cstdint>
#include <string>

struct ArchiveEntry;

constexpr const char* PackPassword = "vembrask";
constexpr const char* DataFolder = "Data";
constexpr const char* StartupPackFile = "data.pk2";
constexpr const char* LoadingPackFile = "data.pk1";
constexpr int StartupPackEntryCount = 21;
constexpr int LoadingPackEntryCount = 147;

// The folder that holds the packs: an installation's read-only share folder, or empty for the working
// directory (a build's folder, where the packs sit beside everything the run writes).
extern std::string PackFolder;
// Where a pack file ("data.pk2") is read from.
std::string PackPath(const char* packFile);

// A pack's listing, kept for the whole run: walked while unpacking, and at exit it names what to delete.
struct PackListing {
  ArchiveEntry* first = nullptr;
  int count = 0;
};
extern PackListing StartupPackListing;
extern PackListing LoadingPackListing;

// Creates or truncates the file and writes size bytes (none when buffer is null). False when the file
// cannot be written whole; a partly written file is removed again rather than left short.
bool WriteWholeFile(const char* fileName, const uint8_t* buffer, uint32_t size);

// Creates "Data" in the working directory; an existing folder is fine.
bool CreateDataFolder();

// Unpacks one entry of the pack file `packFile` (found through PackPath) into "Data". False when it cannot be extracted or written, and for a name that would
// land outside "Data" (nothing is written then).
bool ExtractEntryIntoData(const ArchiveEntry& entry, const char* packFile);

// Lists the start-up pack and unpacks every entry; true when exactly its 21 entries were written.
bool UnpackStartupPack();

// Lists the loading pack for the loading step and the exit; its entries are unpacked one per frame later.
void ListLoadingPack();

// Deletes the files the listings name inside "Data" (the first list, then the second) and then the folder
// itself, which stays when anything else is left in it.
void DeleteExtractedFiles(const ArchiveEntry* first, const ArchiveEntry* second);

// For the failure exits, which skip the exit sequence: removes the files this run created in "Data", and
// the folder when this run created it, so a failed run leaves the install folder as it found it.
void RemoveWhatThisRunUnpacked();

// Tests run several start-ups in one process: frees the listings and forgets what was created.
void ResetPackExtraction();
