/*
 * Multiplies a four-vector in place by a row-major matrix, copying x, y, z and w first so that
 * every row reads the original values.
 */
#include "render/gl_maths.h"

void TransformByMatrix(const float M[16], float l[4]) {
  const float x = l[0], y = l[1], z = l[2], w = l[3];
  l[0] = M[0] * x + M[1] * y + M[2] * z + M[3] * w;
  l[1] = M[4] * x + M[5] * y + M[6] * z + M[7] * w;
  l[2] = M[8] * x + M[9] * y + M[10] * z + M[11] * w;
  l[3] = M[15];
}
