/*
 * Runs the whole program, then shuts SDL down before returning its exit code.
 */
#include <SDL.h>

#include "app/program.h"

int main(int argc, char** argv) {
  int exitCode = RunProgram(argc, argv);
  SDL_Quit();
  return exitCode;
}
