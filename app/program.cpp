#include "app/program.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>

#include "app/configuration.h"
#include "app/display_modes.h"
#include "app/gamma.h"
#include "app/main_loop.h"
#include "app/pack_extraction.h"
#include "app/sequencer.h"
#include "audio/audio_handles.h"
#include "bench/benchmark_accumulators.h"
#include "bench/benchmark_results.h"
#include "bench/command_line.h"
#include "bench/display_devices.h"
#include "bench/results_files.h"
#include "bench/results_page.h"
#include "bench/run_log.h"
#include "bench/run_progress.h"
#include "bench/vsync.h"
#include "core/clock.h"
#include "core/error_log.h"
#include "core/file_replace.h"
#include "core/program_state.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "platform/message_box.h"
#include "platform/open_document.h"
#include "platform/process_priority.h"
#include "render/overlay.h"

namespace {

// Settings from the command line, or from the configuration file when there are no arguments. Returns -1
// to go on, or the exit code the program ends with now.
int TakeRunSettings(int argc, const char* const* argv) {
  switch (ParseCommandLine(BuildCommandLine(argc, argv).c_str())) {
    case CommandLineError: return 0;
    case CommandLineVSyncCheck: return CheckVSync();
    case CommandLineClearResults: WriteEmptyResultsPage(true); return 1;
    case CommandLineListDevices: ListDisplayDevices(); return 1;
    case CommandLineEmpty: {
      int exitCode = 0;
      if (!ReadConfiguration(&exitCode)) return exitCode;
      return -1;
    }
    default:
      if (Settings.benchmark) Settings.music = Settings.soundEffects = Settings.loop = false;
      return -1;
  }
}

int ExitSequence(int exitCode) {
  RestoreProcessPriority();
  RestoreSystemGamma();
  DeleteGlyphLists();
  ReleaseAllScenes(ProgramSequencerParts());
  if (!Settings.benchmark) CloseAudioSystem();
  if (Settings.packMode == 0 || Settings.packMode == 3)
    DeleteExtractedFiles(LoadingPackListing.first, StartupPackListing.first);
  // The system probe reads the renderer from the current context, so results come before the window closes.
  if (Settings.benchmark) WriteBenchmarkResults();
  CloseDisplayWindow();
  if (Settings.launchResults) OpenDocument("results.htm");
  CloseErrorLog();
  return exitCode;
}

// A start-up failure after unpacking began: the window goes, the message shows, and what this run unpacked
// goes too, since the exit sequence that would delete it does not run.
int FailAfterUnpacking(const char* text, const char* caption, MessageIcon icon) {
  CloseDisplayWindow();
  ShowMessage(text, caption, icon);
  RemoveWhatThisRunUnpacked();
  return 0;
}

int RunProgramSteps(int argc, const char* const* argv, const MainLoopParts& loop) {
  if (AsksForCommandLineUsage(argc, argv)) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  ConfigureClockFromEnvironment();
  if (!ReadInstallPath() || chdir(InstallFolder.c_str()) != 0) {
    ShowMessage("Some registry keys are missing.\nPlease reinstall Talvora.", "Fatal error", MessageIcon::Error);
    return 0;
  }
  OpenErrorLog();
  BuildDisplayModeList();
  ResetBenchmarkAccumulators();

  int settingsExit = TakeRunSettings(argc, argv);
  if (settingsExit >= 0) return settingsExit;

  SaveProcessPriority();
  if (!OpenDisplayWindow("Talvora", Settings.width, Settings.height, Settings.bitsPerPixel, Settings.fullScreen))
    return 0;
  if (Settings.benchmark) DisableVSync();

  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SwapDisplayBuffers();
  LogGLError(SceneState);

  SaveSystemGamma();
  ApplyGamma(BrightnessExponent(Settings.brightness));

  CreateDataFolder();
  if (!UnpackStartupPack()) return FailAfterUnpacking("Error decompressing Data.pk2", "Error", MessageIcon::Error);
  if (!Settings.benchmark && !StartAudioSystem())
    return FailAfterUnpacking("Error Initializing Audio System", "SHUTDOWN ERROR", MessageIcon::Information);
  ListLoadingPack();

  if (Settings.benchmark) StartRunLog();  // the frame log's buffer, before the first frame
  StartRunProgress();
  LoopResult result = RunMainLoop(loop);
  EndRunProgress();
  if (result.loadingPackFailed) return FailAfterUnpacking("Error decompressing Data.pk1", "Error", MessageIcon::Error);
  if (result.affinityFailed)
    return FailAfterUnpacking("Could not switch to single CPU mode.", "Fatal error", MessageIcon::Error);
  return ExitSequence(result.exitCode);
}

}  // namespace

int RunProgram(int argc, const char* const* argv) { return RunProgram(argc, argv, ProgramMainLoopParts()); }

int RunProgram(int argc, const char* const* argv, const MainLoopParts& loop) {
  int exitCode = RunProgramSteps(argc, argv, loop);
  // The results files showed their messages as they failed; why each one failed comes last, one line each.
  ReportFilesLeftAlone(ResultsCaption);
  return exitCode;
}
