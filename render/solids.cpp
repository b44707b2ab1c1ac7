#include "render/solids.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

// The arithmetic below is float where the reference shapes compute in float and double where they do, so
// every vertex rounds to the same value.

namespace {

struct Mesh {
  std::vector<GLfloat> vertices;  // x, y, z per vertex
  std::vector<GLfloat> normals;   // one per vertex
  std::vector<GLushort> indices;
  void Add(GLfloat x, GLfloat y, GLfloat z, GLfloat nx, GLfloat ny, GLfloat nz) {
    vertices.insert(vertices.end(), {x, y, z});
    normals.insert(normals.end(), {nx, ny, nz});
  }
};

// The arrays every shape is built in, emptied for each; their storage stays between calls (the scenes draw
// hundreds of shapes a frame).
Mesh& EmptyMesh() {
  static Mesh mesh;
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.indices.clear();
  return mesh;
}

// Draws mesh.indices as `strips` triangle strips of equal length, or as separate triangles when strips is 0.
void DrawMesh(const Mesh& mesh, int strips) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
  glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
  if (strips == 0) {
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_SHORT, mesh.indices.data());
  } else {
    const size_t perStrip = mesh.indices.size() / size_t(strips);
    for (int i = 0; i < strips; ++i)
      glDrawElements(GL_TRIANGLE_STRIP, GLsizei(perStrip), GL_UNSIGNED_SHORT, mesh.indices.data() + i * perStrip);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
}

// sin and cos at n even steps around the circle (half of it when half), plus the first repeated at the
// end (for a half circle: sin 0, cos -1). A negative n runs the other way round.
struct CircleTable {
  std::vector<GLfloat> sine, cosine;
  CircleTable(int n, bool half) {
    const int size = std::abs(n);
    const GLfloat angle = (half ? 1 : 2) * GLfloat(M_PI) / GLfloat(n == 0 ? 1 : n);
    sine.assign(size_t(size) + 1, 0.0f);
    cosine.assign(size_t(size) + 1, 1.0f);
    for (int i = 1; i < size; ++i) {
      sine[size_t(i)] = GLfloat(std::sin(double(angle * GLfloat(i))));
      cosine[size_t(i)] = GLfloat(std::cos(double(angle * GLfloat(i))));
    }
    sine[size_t(size)] = half ? 0.0f : sine[0];
    cosine[size_t(size)] = half ? -1.0f : cosine[0];
  }
};

// A polyhedron's faces as flat-shaded triangles: every face copies its corners with the face's normal,
// a quad splits as (0 1 2)(0 2 3), a pentagon as (0 1 2)(0 2 4)(4 2 3).
void DrawPolyhedron(const GLfloat* corners, const GLubyte* faceCorners, const GLfloat* faceNormals, int faces,
                    int edges, GLfloat scale) {
  static const GLubyte quad[] = {0, 1, 2, 0, 2, 3};
  static const GLubyte pentagon[] = {0, 1, 2, 0, 2, 4, 4, 2, 3};
  const GLubyte* split = edges == 4 ? quad : pentagon;
  const int splitCount = edges == 4 ? 6 : 9;
  Mesh& mesh = EmptyMesh();
  for (int f = 0; f < faces; ++f) {
    const GLfloat* n = faceNormals + 3 * f;
    for (int e = 0; e < edges; ++e) {
      const GLfloat* c = corners + 3 * faceCorners[f * edges + e];
      mesh.Add(scale * c[0], scale * c[1], scale * c[2], n[0], n[1], n[2]);
    }
    for (int k = 0; k < splitCount; ++k) mesh.indices.push_back(GLushort(f * edges + split[k]));
  }
  DrawMesh(mesh, 0);
}

}  // namespace

void DrawSolidSphere(double radiusIn, int slices, int stacks) {
  if (slices == 0 || stacks < 2) return;
  const GLfloat radius = GLfloat(radiusIn);
  const CircleTable around(-slices, false), down(stacks, true);
  Mesh& mesh = EmptyMesh();
  mesh.Add(0.0f, 0.0f, radius, 0.0f, 0.0f, 1.0f);
  for (int i = 1; i < stacks; ++i)
    for (int j = 0; j < slices; ++j) {
      const GLfloat x = around.cosine[size_t(j)] * down.sine[size_t(i)];
      const GLfloat y = around.sine[size_t(j)] * down.sine[size_t(i)];
      const GLfloat z = down.cosine[size_t(i)];
      mesh.Add(x * radius, y * radius, z * radius, x, y, z);
    }
  mesh.Add(0.0f, 0.0f, -radius, 0.0f, 0.0f, -1.0f);
  const int bottom = slices * (stacks - 1) + 1;

  // One strip per stack, each closing its ring by repeating its first pair.
  auto& idx = mesh.indices;
  for (int j = 0; j <= slices; ++j) idx.insert(idx.end(), {GLushort(j % slices + 1), 0});
  for (int i = 0; i < stacks - 2; ++i) {
    const int ring = 1 + i * slices;
    for (int j = 0; j <= slices; ++j)
      idx.insert(idx.end(), {GLushort(ring + j % slices + slices), GLushort(ring + j % slices)});
  }
  const int lastRing = 1 + (stacks - 2) * slices;
  for (int j = 0; j <= slices; ++j) idx.insert(idx.end(), {GLushort(bottom), GLushort(lastRing + j % slices)});
  DrawMesh(mesh, stacks);
}

void DrawSolidCube(double size) {
  static const GLfloat corners[] = {.5f,  .5f,  .5f,  -.5f, .5f, .5f,  -.5f, -.5f, .5f,  .5f,  -.5f, .5f,
                                    .5f,  -.5f, -.5f, .5f,  .5f, -.5f, -.5f, .5f,  -.5f, -.5f, -.5f, -.5f};
  static const GLfloat normals[] = {0, 0, 1, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1};
  static const GLubyte faces[] = {0, 1, 2, 3, 0, 3, 4, 5, 0, 5, 6, 1, 1, 6, 7, 2, 7, 4, 3, 2, 4, 7, 6, 5};
  DrawPolyhedron(corners, faces, normals, 6, 4, GLfloat(size));
}

void DrawSolidCone(double baseIn, double heightIn, int slices, int stacks) {
  if (slices == 0 || stacks < 1) return;
  const GLfloat base = GLfloat(baseIn), height = GLfloat(heightIn);
  const GLfloat zStep = height / GLfloat(stacks), rStep = base / GLfloat(stacks);
  // The side's normals lean by the cone's half-angle.
  const GLfloat cosn = GLfloat(height / std::sqrt(double(height * height + base * base)));
  const GLfloat sinn = GLfloat(base / std::sqrt(double(height * height + base * base)));
  const CircleTable around(-slices, false);
  Mesh& mesh = EmptyMesh();
  GLfloat z = 0.0f, r = base;
  // The base: its centre and its rim, facing down.
  mesh.Add(0.0f, 0.0f, z, 0.0f, 0.0f, -1.0f);
  for (int j = 0; j < slices; ++j)
    mesh.Add(around.cosine[size_t(j)] * r, around.sine[size_t(j)] * r, z, 0.0f, 0.0f, -1.0f);
  // The side, ring by ring up to the apex (a ring of radius 0).
  for (int i = 0; i < stacks + 1; ++i) {
    for (int j = 0; j < slices; ++j)
      mesh.Add(around.cosine[size_t(j)] * r, around.sine[size_t(j)] * r, z, around.cosine[size_t(j)] * cosn,
               around.sine[size_t(j)] * cosn, sinn);
    z += zStep;
    r -= rStep;
  }
  auto& idx = mesh.indices;
  for (int j = 0; j <= slices; ++j) idx.insert(idx.end(), {0, GLushort(j % slices + 1)});
  for (int i = 0; i < stacks; ++i) {
    const int ring = 1 + (i + 1) * slices;
    for (int j = 0; j <= slices; ++j)
      idx.insert(idx.end(), {GLushort(ring + j % slices), GLushort(ring + j % slices + slices)});
  }
  DrawMesh(mesh, stacks + 1);
}

void DrawSolidTorus(double innerRadiusIn, double outerRadiusIn, int sides, int rings) {
  if (sides < 2 || rings < 2) return;
  const GLfloat inner = GLfloat(innerRadiusIn), outer = GLfloat(outerRadiusIn);
  const CircleTable ring(rings, false), tube(-sides, false);
  Mesh& mesh = EmptyMesh();
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < sides; ++i) {
      const GLfloat c = ring.cosine[size_t(j)], s = ring.sine[size_t(j)];
      const GLfloat tc = tube.cosine[size_t(i)], ts = tube.sine[size_t(i)];
      mesh.Add(c * (outer + tc * inner), s * (outer + tc * inner), ts * inner, c * tc, s * tc, ts);
    }
  // One strip per side of the tube, running once around the ring; the last side pairs with the first.
  auto& idx = mesh.indices;
  for (int i = 0; i < sides; ++i) {
    const int next = i == sides - 1 ? -i : 1;
    for (int j = 0; j <= rings; ++j) {
      const int at = (j % rings) * sides + i;
      idx.insert(idx.end(), {GLushort(at), GLushort(at + next)});
    }
  }
  DrawMesh(mesh, sides);
}

void DrawSolidDodecahedron() {
  // A cube's corners (+-1, +-1, +-1) and three rectangles of the golden ratio.
  constexpr GLfloat a = 0.61803398875f, b = 1.61803398875f;
  static const GLfloat corners[] = {0,  b,  a,  -1, 1,  1,  -a, 0,  b,  a,  0,  b,  1,  1,  1,
                                    0,  b,  -a, 1,  1,  -1, a,  0,  -b, -a, 0,  -b, -1, 1,  -1,
                                    0,  -b, a,  1,  -1, 1,  -1, -1, 1,  0,  -b, -a, -1, -1, -1,
                                    1,  -1, -1, b,  -a, 0,  b,  a,  0,  -b, a,  0,  -b, -a, 0};
  constexpr GLfloat p = 0.525731112119f, q = 0.850650808354f;
  static const GLfloat normals[] = {0, p, q,  0,  p, -q, 0, -p, q,  0,  -p, -q, q,  0, p,  -q, 0, p,
                                    q, 0, -p, -q, 0, -p, p, q,  0,  p,  -q, 0,  -p, q, 0,  -p, -q, 0};
  static const GLubyte faces[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 3,  2,  12,
                                  13, 14, 8,  7,  15, 3,  11, 16, 17, 4,  2,  1,  18, 19, 12,
                                  7,  6,  17, 16, 15, 8,  14, 19, 18, 9,  17, 6,  5,  0,  4,
                                  16, 11, 10, 13, 15, 18, 1,  0,  5,  9,  19, 14, 13, 10, 12};
  DrawPolyhedron(corners, faces, normals, 12, 5, 1.0f);
}
