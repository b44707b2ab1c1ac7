#pragma once
// What a run shows on standard error while it goes, for a person watching it or a log being written:
//   benchmark  as each scene ends, one line with its average and 1% low frame rate (the cells of the table
//              printed at the end); on a terminal also a status line naming the scene that runs, rewritten
//              in place and gone when the scene or the run ends
//   demo       the scene it is in: a status line on a terminal, in a log one line per scene
// TALVORA_PROGRESS=1 asks for it, TALVORA_PROGRESS=0 switches it off. Unset, a terminal shows it, and a
// benchmark's log does unless the run is TALVORA_BATCH=1: the tests' and the tools' runs stay quiet, and a
// demo written to a log only shows its scenes when asked.
#include <cstdio>

#include "bench/run_figures.h"

// Whether a run shows its progress; `setting` is TALVORA_PROGRESS's value, null when unset.
bool ProgressWanted(const char* setting, bool benchmark, bool terminal, bool batch);

// The progress of one run, written to `out`.
class RunProgress {
 public:
  RunProgress(std::FILE* out, bool terminal) : out(out), terminal(terminal) {}

  // The scene at `position` (from 1) of the `count` the run plays starts.
  void SceneStarts(int position, int count, const char* name, bool benchmark);
  // A benchmark scene ended, with its figures.
  void SceneEnded(int position, int count, const SceneRunFigures& scene);
  // The run is over, complete or not.
  void End();

 private:
  void EraseStatusLine();

  std::FILE* out;
  bool terminal;
  bool statusShowing = false;
};

// The program's run, on standard error, shown as ProgressWanted decides from Settings and the environment.
void StartRunProgress();
void ReportSceneStart(int k);  // scene k (0..11): before a benchmark's title card, at a demo scene's init
void ReportSceneEnd(int k);    // benchmark scene k, its duration stored
void EndRunProgress();
