#pragma once
#include <string>
#include <vector>

// Frame capture for looking at a run frame by frame: with TALVORA_CAPTURE_DIR=dir set, the back buffer is
// saved as dir/NNNNNN_state<S>_clock<C>ms_timer<T>ms.png whenever TALVORA_CAPTURE_EVERY_MS of the program
// clock have passed since the last capture (every frame when it is unset or 0). S is SceneState, C the
// program clock since the first frame, T GlobalTimer (a benchmarked scene's own clock).
//
// With TALVORA_CAPTURE_MOMENTS="S:T,S:T,..." set as well, only those moments are saved instead, each once, as
// dir/moment_state<S>_at<T>ms.png: the first scene frame (title cards do not count) drawn at state S whose
// GlobalTimer reads T ms or more. On the fixed-step clock a moment is then the same frame on every run.
// TALVORA_CAPTURE_END=1 then ends the run, as a closed window would, once every moment is saved: the rest of
// a scene is not drawn for nothing on a slow driver.
void CaptureFrameIfDue();

// Set while a title card is on screen: its frames are never a scene's moment.
void MarkTitleCardFrames(bool showing);

// Writes rows of RGB pixels, bottom row first as OpenGL reads them, as a PNG file. False on failure.
bool WriteRgbPng(const std::string& path, int width, int height, const unsigned char* bottomUpRgb);

// The main window's back buffer as RGB rows, bottom row first as OpenGL reads them, with its size; empty when
// the window has no size. The program's pixel-store and read-buffer state is left as it was.
std::vector<unsigned char> ReadBackBuffer(int& width, int& height);
