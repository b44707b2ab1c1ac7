/*
 * Shows a run's progress on standard error. StartRunProgress decides from the environment and from
 * whether stderr is a terminal, and keeps a RunProgress in programProgress. The Report functions
 * do nothing when none is kept. On a terminal the status line is left without a newline, so every
 * other write clears it first through EraseStatusLine.
 */
#include "bench/run_progress.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "bench/run_table.h"
#include "core/frame_log.h"
#include "core/program_state.h"
#include "scenes/scene_table.h"

namespace {

// Back to the line's start and clear it: the terminal's status line is rewritten in place.
constexpr const char* ClearLine = "\r\033[K";

std::optional<RunProgress> programProgress;

bool IsSet(const char* name, const char* value) {
  const char* setting = std::getenv(name);
  return setting && std::strcmp(setting, value) == 0;
}

int SelectedScenes() {
  int count = 0;
  for (bool selected : Settings.sceneSelected) count += selected;
  return count;
}

// Where scene k stands among the scenes the run plays, from 1.
int PositionOf(int k) {
  // In a demo every scene plays, so the position is k + 1. In a benchmark it counts the selected
  // scenes up to and including k: with scenes 0, 3 and 5 selected, scene 5 is at position 3.
  if (!Settings.benchmark) return k + 1;
  int position = 0;
  for (int i = 0; i <= k; ++i) position += Settings.sceneSelected[i];
  return position;
}

int ScenesPlayed() { return Settings.benchmark ? SelectedScenes() : SceneCount; }

}  // namespace

// An explicit "1" or "0" wins. Otherwise a terminal always shows progress, a benchmark writing to
// a log shows it unless batch is set, and a demo writing to a log does not.
bool ProgressWanted(const char* setting, bool benchmark, bool terminal, bool batch) {
  if (setting && std::strcmp(setting, "1") == 0) return true;
  if (setting && std::strcmp(setting, "0") == 0) return false;
  return terminal || (benchmark && !batch);
}

void RunProgress::EraseStatusLine() {
  if (statusShowing) std::fputs(ClearLine, out);
  statusShowing = false;
}

void RunProgress::SceneStarts(int position, int count, const char* name, bool benchmark) {
  // A log gets the benchmark's scenes as they end, with their figures.
  if (benchmark && !terminal) return;
  EraseStatusLine();
  if (benchmark)
    std::fprintf(out, "%2d/%d %-10s running", position, count, name);
  else
    std::fprintf(out, "demo %2d/%d %s", position, count, name);
  // On a terminal the line is left open and flagged so the next write clears it. In a log it gets
  // its newline at once.
  if (terminal)
    statusShowing = true;
  else
    std::fputc('\n', out);
  std::fflush(out);
}

void RunProgress::SceneEnded(int position, int count, const SceneRunFigures& scene) {
  EraseStatusLine();
  // Each ended scene's line ends with a newline, so it stays on screen while status lines come and
  // go.
  std::fprintf(out, "%2d/%d %-10s avg fps %6s   1%% low %7s\n", position, count, scene.name,
               AverageFpsCell(scene).c_str(), Low1PercentCell(scene).c_str());
  std::fflush(out);
}

void RunProgress::End() {
  EraseStatusLine();
  std::fflush(out);
}

void StartRunProgress() {
  // The previous run's progress is dropped first, so a run that shows none keeps no stale object.
  programProgress.reset();
  const bool terminal = isatty(STDERR_FILENO);
  if (ProgressWanted(std::getenv("TALVORA_PROGRESS"), Settings.benchmark, terminal, IsSet("TALVORA_BATCH", "1")))
    programProgress.emplace(stderr, terminal);
}

void ReportSceneStart(int k) {
  if (programProgress) programProgress->SceneStarts(PositionOf(k), ScenesPlayed(), SceneTable[k].name, Settings.benchmark);
}

void ReportSceneEnd(int k) {
  // FigureRunScene reads the scene's stored duration, so this must come after that duration is
  // stored.
  if (programProgress) programProgress->SceneEnded(PositionOf(k), ScenesPlayed(), FigureRunScene(k, RunFrameLog.Recorded()));
}

void EndRunProgress() {
  if (programProgress) programProgress->End();
  programProgress.reset();
}
