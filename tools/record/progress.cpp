/*
 * Draws one progress line, throttled by time, from the frame counts that Show receives, and
 * estimates the time left from the pace measured since the first frame was recorded.
 */
#include "tools/record/progress.h"

#include <algorithm>
#include <cstdio>

// expected is never below 1, so the divisions in Show never divide by zero.
ProgressBar::ProgressBar(int64_t expectedFrames, bool terminal)
    : expected(std::max<int64_t>(1, expectedFrames)), terminal(terminal) {}

std::string ProgressBar::Clock(double seconds) {
  // Rounds to the nearest whole second: 59.6 s gives "1:00". Negative times print as "0:00".
  const long whole = long(std::max(0.0, seconds) + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

void ProgressBar::Show(int64_t frames, const std::string& what) {
  const auto now = Clock_::now();
  if (framesAtFirst < 0 && frames > 0) {
    framesAtFirst = frames;
    firstFrame = now;
  }
  const auto interval = terminal ? std::chrono::milliseconds(250) : std::chrono::milliseconds(10000);
  // A terminal is redrawn every 250 ms at most, and a log gets a line every ten seconds at most.
  if (shown && now - lastShown < interval) return;
  shown = true;
  lastShown = now;
  const double elapsed = std::chrono::duration<double>(now - start).count();
  const int64_t done = std::min(frames, expected);
  // The loading screen and the scenes passed over take time before the first frame, so the pace counts
  // from that frame on.
  const double recording = std::chrono::duration<double>(now - firstFrame).count();
  const int64_t paced = frames - framesAtFirst;
  const std::string left =
      framesAtFirst >= 0 && paced > 0 ? Clock(recording / double(paced) * double(expected - done)) : "?";
  constexpr int Width = 24;
  // Example: 900 of 3600 frames fills 6 of the 24 cells; done is capped at expected, so the bar
  // never overflows.
  const int filled = int(double(done) / double(expected) * Width);
  std::string bar = std::string(size_t(filled), '#') + std::string(size_t(Width - filled), '-');
  std::fprintf(stderr, "%s[%s] %6lld/%lld frames  %-16s elapsed %s  left %s%s", terminal ? "\r" : "", bar.c_str(),
               static_cast<long long>(frames), static_cast<long long>(expected), what.c_str(), Clock(elapsed).c_str(),
               left.c_str(), terminal ? "   " : "\n");
  std::fflush(stderr);
}

void ProgressBar::End() {
  if (terminal && shown) std::fputc('\n', stderr);
  shown = false;
}
