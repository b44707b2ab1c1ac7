#pragma once

// The process's scheduling priority and the main thread's, saved at start and put back at exit.
void SaveProcessPriority();
void RestoreProcessPriority();

// Runs the calling (main) thread on the first processor of its allowed set only. The process mask is
// left alone, so threads the GL driver or the audio output already started keep every processor.
bool PinMainThreadToFirstProcessor();
