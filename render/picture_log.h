#pragma once
// The pictures the scenes ask for, and those that could not be had. A picture that fails never ends a run:
// its slot gets the checker, the user is told in one line on standard error, and the run's summary lists
// it under the scene that was loading it.
#include <string>
#include <vector>

enum class PictureFault { Missing, Unreadable, Undecodable, MaskSizeDiffers, NoMemory };

// "is missing", "could not be decoded", ...
std::string PictureFaultText(PictureFault fault);

struct PictureRecord {
  int scene;         // index of the scene whose draw state was current (its Init loads it), or -1
  std::string file;  // as opened: "Data/fallright.jpg"
};

struct PictureFallback : PictureRecord {
  std::string reason;   // PictureFaultText's wording
  std::string outcome;  // what the program does instead
};

constexpr const char* DrawingChecker = "drawing a checker instead";

// Every picture load goes through here first: what a scene loads is known without reading its code.
void RecordPictureRequest(const std::string& dataName);

// Writes "Talvora: picture <file> <reason>; <outcome>" to standard error and keeps the record.
void ReportPictureFallback(const std::string& dataName, const std::string& reason, const char* outcome = DrawingChecker);

const std::vector<PictureRecord>& PictureRequests();
const std::vector<PictureFallback>& PictureFallbacks();
std::vector<PictureFallback> PictureFallbacksOfScene(int scene);

// A new run (and every test) starts from empty lists.
void ForgetPictureRecords();
