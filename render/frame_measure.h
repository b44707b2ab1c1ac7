#pragma once
// The arithmetic of the overlay's per-frame measurement, apart from its drawing.
#include "bench/benchmark_accumulators.h"

// trunc(1000 / frameMs). A 0 ms frame has no finite rate and gives the most negative int, so the shown
// rate falls by its largest step instead of jumping.
int TargetFrameRate(int frameMs);

// Moves the shown rate toward the target by 10 (more than 100 apart), 2 (more than 50) or 1.
int SmoothedFrameRate(int shownRate, int targetRate);

// The refresh counter after a frame shown at `rate`: it wraps every rate / 5 + 1 frames, so the printed
// number changes about five times a second. Where that period is zero (rates -9..-5) the counter
// restarts at 0 and the number is refreshed every frame.
int NextRefreshCounter(int counter, int rate);

// The label's glow: rises while frames are counted, fades back to 0.25 otherwise.
float NextGlow(float glow, bool measuring);

// Whether a frame drawn at `sceneState`, `elapsedMs` after the scene's first frame, counts.
bool FrameInMeasuringWindow(int sceneState, double elapsedMs);

// Counts one measured frame at `rate`; the first one sets both lowest and highest.
void CountMeasuredFrame(SceneFrameStats& stats, int rate);
