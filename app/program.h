#pragma once

// The whole program: start-up, the main loop and the exit sequence. Returns the process's exit code.
int RunProgram(int argc, const char* const* argv);
