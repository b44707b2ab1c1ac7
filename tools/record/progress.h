#pragma once
// The recording's progress on standard error: frames done of those expected, the scene, the time elapsed
// and the time left at the present pace. On a terminal one line redrawn a few times a second; otherwise
// (a log) a line every ten seconds.
#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar {
 public:
  ProgressBar(int64_t expectedFrames, bool terminal);
  // `what`: the scene being recorded, or what the program does meanwhile ("loading", "passing WAVER").
  void Show(int64_t frames, const std::string& what);
  // Ends the line, so the next message starts on its own.
  void End();

  // "m:ss" for whole seconds.
  static std::string Clock(double seconds);

 private:
  using Clock_ = std::chrono::steady_clock;
  int64_t expected;
  bool terminal;
  Clock_::time_point start = Clock_::now();
  Clock_::time_point lastShown{};
  Clock_::time_point firstFrame{};  // when recording began: the pace counts from there
  int64_t framesAtFirst = -1;
  bool shown = false;
};
