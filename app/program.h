#pragma once

// The whole program: start-up, the main loop and the exit sequence. Returns the process's exit code.
int RunProgram(int argc, const char* const* argv);

struct MainLoopParts;
// The same with the main loop's events and swaps taken from `loop` (a recording reads back and encodes
// every frame it swaps).
int RunProgram(int argc, const char* const* argv, const MainLoopParts& loop);
