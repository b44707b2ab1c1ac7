#pragma once
// The frame loop of a recording. The program's own main loop runs with these events and swaps: each frame
// of a chosen scene is read back before its swap and handed to the encoder as often as its span of the
// fixed-step clock asks (a frame followed by a pause shows for longer), and the sound of that span is mixed
// offline by the program's mixer and handed over with it. The loading screen runs on the recording's step,
// unrecorded, and scenes not chosen are played through, unrecorded, on a coarse step. The run is asked to end
// after the last chosen scene, on RequestStop, or when the encoder fails.
#include <array>
#include <cstdint>
#include <vector>

#include "app/main_loop.h"
#include "core/program_state.h"

class VideoEncoder;
class ProgressBar;

struct RecordingPlan {
  std::array<bool, SceneCount> scenes{};
  int framesPerSecond = 60;
  int sampleRate = 44100;
  VideoEncoder* encoder = nullptr;
  ProgressBar* progress = nullptr;
};

// Where a recorded scene begins: its first picture and, for comparing with the program's frame capture, the
// program clock at that frame since the program's first frame (what GlobalTimer reads there in the demo).
struct RecordedScene {
  int scene = 0;
  int64_t firstPicture = 0;
  int64_t pictures = 0;
  double programClockMs = 0.0;
};

struct RecordingOutcome {
  bool complete = false;  // every chosen scene ran to its end
  bool stopped = false;   // RequestStop or the window's close cut it short
  bool failed = false;    // the encoder failed; its Error() says why
  int64_t pictures = 0;
  double recordingSeconds = 0.0;  // wall time from the first recorded frame to the last
  std::vector<RecordedScene> scenes;
};

// Puts the program's clock on the recording's fixed step and makes the sound offline; before RunProgram.
void BeginRecording(const RecordingPlan& plan);
const MainLoopParts& RecordingMainLoopParts();
// Safe from a signal handler: the run ends at the next frame and the recording keeps what it has.
void RequestStop();
bool StopRequested();
// After RunProgram.
RecordingOutcome RecordingResult();
