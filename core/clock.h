#pragma once
#include <cstdint>

// The program's one source of time, read by every timer and by the audio positions.
// Normally it is the monotonic clock, sped up k times by TALVORA_TIME_SCALE=k. With TALVORA_FRAME_MS=x it
// is a fixed-step clock instead: it stands still within a frame and advances exactly x ms per swapped frame,
// so a run is the same frame by frame on every machine.

// Reads TALVORA_TIME_SCALE and TALVORA_FRAME_MS once; later calls do nothing.
void ConfigureClockFromEnvironment();

// Nanoseconds since an arbitrary start, scaled as above. Never decreases.
uint64_t ProgramClockNs();

// Called once per swapped frame; moves the fixed-step clock on (no effect on the real clock).
void AdvanceFrameClock();

// A pause of `ms` of program time: the real clock sleeps ms / scale; the fixed-step clock does not sleep
// but moves on by ms, so a paused frame lasts as long on every machine.
void SleepProgramMs(double ms);

// Runs the fixed-step clock from now on with `frameMs` a frame (a step of 0 or less is ignored). The clock
// goes on from its present reading, so timers keep counting across the change.
void SetFrameStepMs(double frameMs);

bool FixedStepClockActive();
// The fixed-step clock's ms per frame; 0 on the real clock.
double FixedFrameStepMs();
double ClockTimeScale();

// Test hook: overrides what the environment said (scale 1 and step 0 restore the plain real clock).
void SetClockForTesting(double timeScale, double frameMs);
