/*
 * Keeps the program clock's state in file-level variables, with two modes. In real mode the
 * reading is monotonic time scaled by timeScale. In fixed-step mode it is built from counted
 * frames. Configuration comes from the environment on the first ProgramClockNs or SleepProgramMs
 * call, or is forced by SetClockForTesting. A fixed-step reading is the base captured at the last
 * step change, plus the frames advanced since then times the step, plus accumulated pauses.
 */
#include "core/clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

bool configured = false;
double timeScale = 1.0;
double frameStepMs = 0.0;  // 0: real clock
uint64_t framesAdvanced = 0;
uint64_t stepBaseNs = 0;      // fixed-step clock: the reading when its step last changed, pauses left out
uint64_t stepBaseFrames = 0;  // and the frames advanced by then
uint64_t pausedNs = 0;  // fixed-step clock: what SleepProgramMs added
uint64_t realStartNs = 0;

uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

double PositiveNumberFromEnvironment(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // The whole text must parse as a number above 0: "2.5x", "0" and "-1" all give the fallback.
  return (end && *end == '\0' && value > 0.0) ? value : fallback;
}

}  // namespace

void ConfigureClockFromEnvironment() {
  if (configured) return;
  configured = true;
  timeScale = PositiveNumberFromEnvironment("TALVORA_TIME_SCALE", 1.0);
  frameStepMs = PositiveNumberFromEnvironment("TALVORA_FRAME_MS", 0.0);
  realStartNs = MonotonicNs();
}

uint64_t ProgramClockNs() {
  if (!configured) ConfigureClockFromEnvironment();
  if (frameStepMs > 0.0)
    return stepBaseNs + uint64_t(double(framesAdvanced - stepBaseFrames) * frameStepMs * 1e6) + pausedNs;
  // Offset by one second so a timer's first reading is never zero.
  return 1000000000ull + uint64_t(double(MonotonicNs() - realStartNs) * timeScale);
}

void AdvanceFrameClock() { ++framesAdvanced; }

void SleepProgramMs(double ms) {
  if (!configured) ConfigureClockFromEnvironment();
  if (ms <= 0.0) return;
  if (frameStepMs > 0.0) {
    pausedNs += uint64_t(ms * 1e6);
    return;
  }
  // Real sleep is shortened by the scale: 100 ms at scale 4 sleeps 25 ms.
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms / timeScale));
}

void SetFrameStepMs(double frameMs) {
  if (frameMs <= 0.0) return;
  const uint64_t now = ProgramClockNs();
  // pausedNs is taken out because every reading adds it back; left in, the pauses would count
  // twice.
  stepBaseNs = now - pausedNs;
  stepBaseFrames = framesAdvanced;
  frameStepMs = frameMs;
}

bool FixedStepClockActive() { return frameStepMs > 0.0; }
double FixedFrameStepMs() { return frameStepMs; }
double ClockTimeScale() { return timeScale; }

void SetClockForTesting(double scale, double frameMs) {
  configured = true;
  timeScale = scale > 0.0 ? scale : 1.0;
  frameStepMs = frameMs > 0.0 ? frameMs : 0.0;
  framesAdvanced = 0;
  stepBaseNs = stepBaseFrames = 0;
  pausedNs = 0;
  realStartNs = MonotonicNs();
}
