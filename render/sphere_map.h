#pragma once
// Sphere-mapped texture coordinates (environment reflections) switched on and off.
#include <GL/gl.h>

inline void SphereMapOn() {
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
}

inline void SphereMapOff() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
