#pragma once
#include <cstdint>

// Where a FrameTimer reads time. The default reads the program clock (app/clock.h); tests inject their own
// to drive both paths, including the 32-bit millisecond wrap of the fallback.
struct TimeSource {
  // Fills the counter's frequency in counts per second; false when there is no high-resolution counter.
  bool (*counterFrequency)(int64_t* frequency);
  int64_t (*counter)();
  uint32_t (*tickMs)();  // the 32-bit millisecond fallback
};

const TimeSource& ProgramTimeSource();

// Stopwatch: milliseconds since the last Restart (or since construction).
class FrameTimer {
 public:
  explicit FrameTimer(const TimeSource& source = ProgramTimeSource());
  void Restart();
  double ElapsedMs() const;
  bool HasPerformanceCounter() const { return hasPerformanceCounter; }

 private:
  const TimeSource* source;
  int64_t frequency = 0;
  float resolution = 0.0f;  // seconds per count, kept in float as callers' arithmetic expects
  uint32_t fallbackStart = 0;
  uint32_t fallbackCopy = 0;
  bool hasPerformanceCounter = false;
  int64_t counterStart = 0;
  int64_t counterCopy = 0;
};

// The clock of every benchmarked scene, of the loading screen in benchmark mode and of the frame accounting.
extern FrameTimer GlobalTimer;
