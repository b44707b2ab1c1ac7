/*
 * Three glRotatef calls on the current matrix; vertices are turned by pitch first and roll last.
 */
#include "render/turns.h"

#include <GL/gl.h>

void TurnRollYawPitch(float roll, float yaw, float pitch) {
  glRotatef(roll, 0.0f, 0.0f, 1.0f);
  glRotatef(yaw, 0.0f, 1.0f, 0.0f);
  glRotatef(pitch, 1.0f, 0.0f, 0.0f);
}
