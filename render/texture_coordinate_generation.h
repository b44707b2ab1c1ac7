#pragma once
// Texture-coordinate generation for S and T switched on and off. Which coordinates are generated (sphere
// map for reflections, eye-linear planes) is each scene's own GL state: these only switch it.
#include <GL/gl.h>

inline void TextureCoordinateGenerationOn() {
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
}

inline void TextureCoordinateGenerationOff() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
