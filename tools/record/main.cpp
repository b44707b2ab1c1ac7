// talvora-record: the demo rendered to a video file with its soundtrack. The program's own code plays the
// demo on a fixed-step clock of 1000/N ms a frame; each frame is read back and encoded, and the sound of the
// same span is mixed offline, so a slow machine still makes a smooth video in sync with its music.
#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "audio/audio_handles.h"
#include "platform/gl_window.h"
#include "platform/offscreen.h"
#include "scenes/scene_table.h"
#include "tools/record/demo_lengths.h"
#include "tools/record/progress.h"
#include "tools/record/record_options.h"
#include "tools/record/recording.h"
#include "tools/record/video_encoder.h"
#include "tools/usage.h"

namespace {

constexpr int StoppedExitCode = 130;

const char Usage[] =
    "usage: talvora-record OUTPUT [--size WxH] [--fps N] [--scenes LIST]\n"
    "OUTPUT: a .mkv or .mp4 file (H.264 and AAC) or a .webm file (VP9 and Opus).\n"
    "--size: the picture's size (default 1280x960, or the largest of 1024x768, 800x600\n"
    "        and 640x480 that the display holds).\n"
    "--fps: frames per second (default 60); the demo's clock moves 1000/N ms a frame.\n"
    "--scenes: scene numbers 1..12 separated by commas (default every scene), recorded in\n"
    "          the demo's order; the scenes between them are played through, unrecorded.\n"
    "Needs a display to draw on (run it under xvfb-run without one).\n";

void Say(const std::string& text) { std::fprintf(stderr, "talvora-record: %s\n", text.c_str()); }

// The unfinished file's name, kept where a second Ctrl-C can reach it without allocating.
char temporaryPath[4096];

void OnStopSignal(int) {
  static volatile sig_atomic_t signals = 0;
  signals = signals + 1;
  if (signals == 1) {
    RequestStop();
    return;
  }
  // Asked twice: no waiting for the file to be completed, and nothing unfinished left behind.
  if (temporaryPath[0]) unlink(temporaryPath);
  _exit(StoppedExitCode);
}

void CatchSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A file-size limit then makes the write fail with a reason instead of killing the process mid-file.
  signal(SIGXFSZ, SIG_IGN);
}

int64_t ExpectedPictures(const RecordOptions& o) {
  double ms = 0.0;
  for (int k = 0; k < SceneCount; ++k)
    if (o.scenes[size_t(k)]) ms += DemoSceneVideoMs(k, 1000.0 / o.framesPerSecond);
  return int64_t(ms * o.framesPerSecond / 1000.0 + 0.5);
}

// Picks the default size, or checks the one asked for, against the display; off-screen any size fits and the
// default is the largest. False with the reason.
bool FitToDisplay(RecordOptions& o, std::string* problem) {
  if (!InitVideo()) {
    *problem = std::string("cannot draw, neither on a display nor off-screen: ") + SDL_GetError();
    return false;
  }
  SDL_DisplayMode desktop{};
  const bool offscreen = DrawingOffscreen();
  const bool known = offscreen || SDL_GetDesktopDisplayMode(0, &desktop) == 0;
  ShutdownVideo();
  if (!known) {
    *problem = std::string("cannot read the display's size: ") + SDL_GetError();
    return false;
  }
  if (offscreen) desktop.w = desktop.h = INT_MAX;
  if (o.width == 0) {
    DefaultRecordSize(desktop.w, desktop.h, o.width, o.height);
    return true;
  }
  if (o.width <= desktop.w && o.height <= desktop.h) return true;
  *problem = "--size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is larger than the display (" +
             std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ")";
  return false;
}

std::string VideoTime(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%06.3f", int(seconds) / 60, seconds - 60 * (int(seconds) / 60));
  return text;
}

void ReportScenes(const RecordingOutcome& outcome, int framesPerSecond) {
  for (const RecordedScene& s : outcome.scenes)
    std::fprintf(stderr, "  %-10s from %s, %lld frames (program clock at its first frame: %.0f ms)\n",
                 SceneTable[s.scene].name, VideoTime(double(s.firstPicture) / framesPerSecond).c_str(),
                 static_cast<long long>(s.pictures), s.programClockMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) return PrintUsage(Usage);
  RecordOptions options;
  std::string problem;
  if (!ParseRecordOptions(argc, argv, options, &problem) ||
      (ContainerForName(options.output).empty() && !(problem = "OUTPUT must end in .mkv, .mp4 or .webm").empty()))
    return ReportUsageError("talvora-record", problem);
  if (!FitToDisplay(options, &problem)) {
    Say(problem);
    return problem.rfind("--size", 0) == 0 ? 2 : 1;
  }
  // The program makes its install folder the working directory; the file stays where it was asked for.
  const std::string output = std::filesystem::absolute(options.output).string();

  VideoEncoder encoder;
  if (!encoder.Open({output, options.width, options.height, options.framesPerSecond, AudioSampleRate})) {
    Say("cannot record to " + output + ": " + encoder.Error());
    return 1;
  }
  std::snprintf(temporaryPath, sizeof temporaryPath, "%s", encoder.TemporaryPath());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The progress bar below names the scene; the demo's own scene line would write over it.
  setenv("TALVORA_PROGRESS", "0", 1);
  CatchSignals();

  const auto start = std::chrono::steady_clock::now();
  ProgressBar progress(ExpectedPictures(options), isatty(STDERR_FILENO));
  BeginRecording({options.scenes, options.framesPerSecond, AudioSampleRate, &encoder, &progress});
  const std::string mode = std::to_string(options.width) + "x" + std::to_string(options.height) + "@32";
  const char* const demo[] = {argv[0], "-d", "-r", mode.c_str(), "-f", "0",  "-g",
                              "128",   "-m", "1",  "-f",         "1",  "-l", "0"};
  RunProgram(int(std::size(demo)), demo, RecordingMainLoopParts());
  SDL_Quit();
  progress.End();

  const RecordingOutcome outcome = RecordingResult();
  std::string failure;
  if (outcome.failed)
    failure = encoder.Error();
  else if (outcome.pictures == 0)
    failure = outcome.stopped ? "stopped before the first frame" : "the demo ended before its first recorded frame";
  else if (!outcome.complete && !outcome.stopped)
    failure = "the demo ended before the recording was complete (see the messages above)";
  else if (!encoder.Finish())
    failure = encoder.Error();
  temporaryPath[0] = '\0';
  if (!failure.empty()) {
    encoder.Abandon();
    Say(failure + "; no file written");
    return outcome.stopped ? StoppedExitCode : 1;
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double seconds = double(outcome.pictures) / options.framesPerSecond;
  std::error_code error;
  const double megabytes = double(std::filesystem::file_size(output, error)) / 1e6;
  char summary[512];
  std::snprintf(summary, sizeof summary, "%s %s: %lld frames, %s, %dx%d at %d frames/s, %.1f MB, in %s (%.1f frames/s)",
                outcome.stopped ? "stopped; kept" : "wrote", output.c_str(), static_cast<long long>(outcome.pictures),
                VideoTime(seconds).c_str(), options.width, options.height, options.framesPerSecond, megabytes,
                ProgressBar::Clock(wall).c_str(),
                outcome.recordingSeconds > 0 ? double(outcome.pictures) / outcome.recordingSeconds : 0.0);
  Say(summary);
  ReportScenes(outcome, options.framesPerSecond);
  return outcome.stopped ? StoppedExitCode : 0;
}
