/*
 * Wraps the program clock as a TimeSource and implements FrameTimer over whatever source it is
 * given. The constructor asks the source for a counter frequency once and picks either the counter
 * path or the 32-bit millisecond tick path. Restart and ElapsedMs then use only that path.
 * GlobalTimer is built with the program source during static initialization.
 */
#include "core/frame_timer.h"

#include "core/clock.h"

namespace {

// The program clock counts nanoseconds, so this source always reports a counter, at one billion
// counts per second.
bool ProgramCounterFrequency(int64_t* frequency) {
  *frequency = 1000000000;
  return true;
}
int64_t ProgramCounter() { return int64_t(ProgramClockNs()); }
uint32_t ProgramTickMs() { return uint32_t(ProgramClockNs() / 1000000ull); }

}  // namespace

const TimeSource& ProgramTimeSource() {
  static const TimeSource source{ProgramCounterFrequency, ProgramCounter, ProgramTickMs};
  return source;
}

FrameTimer::FrameTimer(const TimeSource& timeSource) : source(&timeSource) {
  int64_t countsPerSecond = 0;
  if (source->counterFrequency(&countsPerSecond) && countsPerSecond > 0) {
    frequency = countsPerSecond;
    counterStart = counterCopy = source->counter();
    hasPerformanceCounter = true;
    resolution = float(1.0 / double(frequency));
  } else {
    hasPerformanceCounter = false;
    fallbackStart = fallbackCopy = source->tickMs();
    // The fallback counts whole milliseconds: 0.001 s per count times 1000 gives exactly one
    // millisecond per tick.
    resolution = 0.001f;
    frequency = 1000;
  }
}

void FrameTimer::Restart() {
  if (hasPerformanceCounter)
    counterStart = source->counter();
  else
    fallbackStart = source->tickMs();
}

double FrameTimer::ElapsedMs() const {
  if (hasPerformanceCounter) {
    int64_t difference = source->counter() - counterStart;
    return double(difference) * resolution * 1000.0;
  }
  uint32_t difference = source->tickMs() - fallbackStart;  // modulo 2^32: survives the tick's wrap
  return double(difference) * resolution * 1000.0;
}

FrameTimer GlobalTimer;
