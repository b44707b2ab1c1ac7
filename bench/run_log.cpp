/*
 * Writes each benchmark run's folder under runs/ and prints the per-scene table. StartRunLog must
 * run before the main loop so the frame log and the GPU queries fill during it. WriteRunLog then
 * collects the query answers still out, figures every selected scene, writes the three files
 * through WriteRunFolder and prints the table. When the frame log was never started, WriteRunLog
 * does nothing.
 */
#include "bench/run_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/frame_time_graph.h"
#include "bench/frames_csv.h"
#include "bench/run_queries.h"
#include "bench/results_files.h"
#include "bench/run_summary.h"
#include "bench/run_table.h"
#include "core/file_replace.h"
#include "core/frame_log.h"

namespace {

constexpr const char* RunsFolder = "runs";

// Room for 2^21 frames (reserved, filled only as frames come): over an hour of scenes at 500 frames per second. Later frames are counted
// in summary.json, not kept.
constexpr size_t FrameLogCapacity = size_t(1) << 21;

bool FrameLogSwitchedOff() {
  const char* setting = std::getenv("TALVORA_FRAME_LOG");
  // Only the exact value "0" switches logging off; an unset variable or any other value leaves it
  // on.
  return setting && std::strcmp(setting, "0") == 0;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The folder and its three files; false with the failed path and the reason, after removing what this
// attempt made (the runs folder too when it made that and nothing else is in it).
bool WriteRunFolder(const std::string& folder, const std::vector<std::pair<const char*, std::string>>& files,
                    std::string* failedPath, std::string* reason) {
  // madeRuns records whether this call created runs/, and only then is runs/ removed again on
  // failure. Any other mkdir error than EEXIST stops the attempt.
  const bool madeRuns = mkdir(RunsFolder, 0777) == 0;
  bool ok = madeRuns || errno == EEXIST;
  *failedPath = folder;
  // A run folder that already exists counts as a failure rather than being reused.
  if (ok && mkdir(folder.c_str(), 0777) != 0) ok = false;
  if (!ok) *reason = std::strerror(errno);
  // failedPath follows the file being written, so after a failure it names that file. It stays the
  // folder when a mkdir failed.
  for (size_t i = 0; ok && i < files.size(); ++i) {
    *failedPath = folder + "/" + files[i].first;
    ok = ReplaceFile(*failedPath, files[i].second, reason);
  }
  if (ok) return true;
  std::error_code ignored;
  // The folder is removed only when a file write failed. When the folder's own mkdir failed,
  // whatever is at that path was not made here and is left.
  if (Exists(folder) && *failedPath != folder) std::filesystem::remove_all(folder, ignored);
  // rmdir fails on a non-empty folder, so a runs folder that holds other runs stays.
  if (madeRuns) rmdir(RunsFolder);
  return false;
}

}  // namespace

void StartRunLog() {
  if (FrameLogSwitchedOff()) return;
  StartRunFrameLog(FrameLogCapacity);
  StartRunQueries();
}

std::string NewRunFolderName(const std::tm& localTime) {
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &localTime);
  const std::string base = std::string(RunsFolder) + "/" + stamp;
  std::string name = base;
  // If runs/2003-07-17_09-05-00 is taken, this tries "_2", then "_3", and so on until a name is
  // free.
  for (int n = 2; Exists(name); ++n) name = base + "_" + std::to_string(n);
  return name;
}

void WriteRunLog(const std::tm& localTime, const std::string& dateText, const std::string& timeText,
                 int finalScore) {
  if (!RunFrameLog.Started()) return;
  // The GPU answers are written into the frame rows, so they must be collected before the rows are
  // read.
  FinishRunQueries();
  const std::span<const FrameRecord> frames = RunFrameLog.Recorded();
  const std::vector<SceneRunFigures> scenes = FigureRunScenes(frames);

  RunSummary summary;
  summary.date = dateText;
  summary.time = timeText;
  summary.folder = NewRunFolderName(localTime);
  summary.finalScore = finalScore;
  summary.framesRecorded = frames.size();
  summary.framesNotRecorded = RunFrameLog.NotRecorded();
  summary.scenes = scenes;
  const std::string title = "Frame times: " + BenchmarkNameText() + " (" + dateText + " " + timeText + ")";
  std::string failedPath, reason;
  if (!WriteRunFolder(summary.folder,
                      {{"frames.csv", FramesCsv(frames)},
                       {"summary.json", RunSummaryJson(summary)},
                       {"frametimes.svg", FrameTimeGraphSvg(frames, scenes, title)}},
                      &failedPath, &reason))
    NoteFileLeftAlone(failedPath == summary.folder ? "create" : "write", failedPath, reason);

  // The table is printed whether or not the folder could be written.
  std::fputs(RunTable(scenes).c_str(), stdout);
}
