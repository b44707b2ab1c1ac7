#include "tools/record/recording.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <string>

#include "audio/audio_handles.h"
#include "core/clock.h"
#include "core/frame_timer.h"
#include "platform/display_swap.h"
#include "platform/display_window.h"
#include "platform/events.h"
#include "platform/frame_capture.h"
#include "scenes/scene_table.h"
#include "tools/record/progress.h"
#include "tools/record/video_encoder.h"

namespace {

// Scenes that are not recorded still have to run to their ends (the next scene goes on from there, on the
// same music), but their frames need not be smooth.
constexpr double PassingStepMs = 200.0;

volatile std::sig_atomic_t stopSignalled = 0;

struct State {
  RecordingPlan plan;
  int lastChosen = -1;
  uint64_t startNs = 0;  // the program clock at the program's first frame
  bool clockTaken = false;
  uint64_t previousNs = 0;  // the clock after the previous swap: where the frame being swapped began
  uint64_t mixedNs = 0;     // program time mixed so far
  int64_t mixedSamples = 0;
  uint64_t recordedNs = 0;  // program time recorded so far
  bool windowClosed = false;
  bool passedLast = false;
  RecordingOutcome outcome;
  std::vector<int16_t> sound;
  std::chrono::steady_clock::time_point firstRecorded{};
};
State state;

// The scene whose frame is on the back buffer: the one at its draw state; -1 on the loading screen.
int SceneOnScreen() {
  if (SceneState < -1 || SceneState >= SceneStateEnd || (SceneState & 1) == 0) return -1;
  return (SceneState + 1) / 2;
}

double RecordingStepMs() { return 1000.0 / double(state.plan.framesPerSecond); }

bool Recorded(int scene) { return scene >= 0 && state.plan.scenes[size_t(scene)]; }

bool Fail() {
  state.outcome.failed = true;
  return false;
}

// The sound of the span that ended at `nowNs`, mixed whether it is recorded or not: the streams and voices
// move on either way.
bool MixUntil(uint64_t nowNs, bool record) {
  state.mixedNs += nowNs - state.previousNs;
  const int64_t due = int64_t((state.mixedNs * uint64_t(state.plan.sampleRate) + 500000000ull) / 1000000000ull);
  const size_t frames = size_t(due - state.mixedSamples);
  state.mixedSamples = due;
  state.sound.resize(frames * 2);
  Audio.MixOffline(state.sound.data(), frames);
  return !record || state.plan.encoder->AddSound(state.sound.data(), frames) || Fail();
}

// The picture stands from the start of its span to its end, in as many frames of the video as that covers.
bool AddPictures(int scene, uint64_t nowNs, const std::vector<unsigned char>& pixels, int width, int height) {
  RecordingOutcome& o = state.outcome;
  if (o.scenes.empty() || o.scenes.back().scene != scene)
    o.scenes.push_back({scene, o.pictures, 0, double(state.previousNs - state.startNs) / 1e6});
  state.recordedNs += nowNs - state.previousNs;
  const int64_t due = std::llround(double(state.recordedNs) * state.plan.framesPerSecond / 1e9);
  for (; o.pictures < due; ++o.pictures, ++o.scenes.back().pictures)
    if (!state.plan.encoder->AddPicture(pixels.data(), width, height)) return Fail();
  return true;
}

std::string WhatRuns(int scene) {
  if (scene < 0) return "loading";
  return Recorded(scene) ? SceneTable[scene].name : std::string("passing ") + SceneTable[scene].name;
}

void SwapAndRecord() {
  if (!state.clockTaken) {
    state.clockTaken = true;
    state.previousNs = ProgramClockNs();
  }
  const int scene = SceneOnScreen();
  if (scene > state.lastChosen) state.passedLast = true;
  const bool record = Recorded(scene) && !state.passedLast && !state.outcome.failed;
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  if (record) pixels = ReadBackBuffer(width, height);
  SwapDisplayBuffers();
  const uint64_t nowNs = ProgramClockNs();
  if (record && !pixels.empty()) {
    const auto now = std::chrono::steady_clock::now();
    if (state.outcome.pictures == 0) state.firstRecorded = now;
    AddPictures(scene, nowNs, pixels, width, height);
    state.outcome.recordingSeconds = std::chrono::duration<double>(now - state.firstRecorded).count();
  }
  if (!state.outcome.failed) MixUntil(nowNs, record && !pixels.empty());
  state.previousNs = nowNs;

  const int next = SceneOnScreen();
  SetFrameStepMs(next >= 0 && !Recorded(next) ? PassingStepMs : RecordingStepMs());
  state.plan.progress->Show(state.outcome.pictures, WhatRuns(scene));
}

bool PollRecordingEvent(ProgramEvent* event) {
  if (stopSignalled || state.outcome.failed || state.passedLast || state.windowClosed) {
    *event = ProgramEvent{ProgramEvent::Kind::Ending, 0, 0, 0};
    return true;
  }
  if (!PollProgramEvent(event)) return false;
  // A key, a click or closing the window stops the recording as Ctrl-C does.
  if (event->kind == ProgramEvent::Kind::Ending) state.windowClosed = true;
  return true;
}

}  // namespace

void BeginRecording(const RecordingPlan& plan) {
  state = State{};
  state.plan = plan;
  for (int k = 0; k < SceneCount; ++k)
    if (plan.scenes[size_t(k)]) state.lastChosen = k;
  UseOfflineAudio();
  SetFrameStepMs(RecordingStepMs());
  state.startNs = ProgramClockNs();
  // The demo's timer counts from the program's start, as it does when the program runs on its own.
  GlobalTimer.Restart();
}

const MainLoopParts& RecordingMainLoopParts() {
  static const MainLoopParts parts{&ProgramSequencerParts(), PollRecordingEvent, SwapAndRecord, ResizeViewport};
  return parts;
}

void RequestStop() { stopSignalled = 1; }

bool StopRequested() { return stopSignalled || state.windowClosed; }

RecordingOutcome RecordingResult() {
  RecordingOutcome o = state.outcome;
  // The run also ends by itself after OUTRO, without a frame beyond the chosen ones. Nothing else ends it
  // once a frame was recorded: the program's own failures come before the first scene.
  const bool ranToTheEnd = !StopRequested() && o.pictures > 0;
  o.complete = !o.failed && (state.passedLast || ranToTheEnd);
  o.stopped = !o.complete && !o.failed && StopRequested();
  return o;
}
