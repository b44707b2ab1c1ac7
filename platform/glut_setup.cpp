/*
 * Calls glutInit once with a one-entry argument list named "talvora".
 */
#include "platform/glut_setup.h"

#include <GL/freeglut.h>

void InitGlutOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  int argc = 1;
  char name[] = "talvora";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
}
