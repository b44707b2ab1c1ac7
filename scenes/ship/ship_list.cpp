/*
 * Compiles the ship mesh into one display list of triangles, sending each corner's normal before
 * its vertex, because glVertex takes the current normal.
 */
#include "scenes/ship/ship_list.h"

#include <GL/gl.h>

#include "scenes/ship/ship_mesh.h"

uint32_t ShipList = 0;

uint32_t BuildShipList() {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < ShipMesh.triangleCount; ++i) {
    const ShipTriangle& triangle = ShipMesh.triangles[i];
    for (int k = 0; k < 3; ++k) {
      glNormal3fv(ShipMesh.normals[triangle.normal[k]]);
      glVertex3fv(ShipMesh.vertices[triangle.vertex[k]]);
    }
  }
  glEnd();
  glEndList();
  return list;
}
