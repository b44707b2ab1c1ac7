#pragma once
// The five solid shapes the scenes draw, vertex for vertex what the usual GLUT solids give: the same
// positions, normals, winding (counter-clockwise outside) and draw order, so frames stay the same pixels.
// Each draws from client-side vertex and normal arrays, enabled for the call and disabled after it.

// Centred on the origin, poles on the z axis; slices around z, stacks from +z to -z.
void DrawSolidSphere(double radius, int slices, int stacks);
// Edge length size, centred on the origin.
void DrawSolidCube(double size);
// Base circle of radius base in the z = 0 plane (closed), apex at z = height.
void DrawSolidCone(double base, double height, int slices, int stacks);
// Ring of radius outerRadius around z, tube of radius innerRadius; sides around the tube, rings around z.
void DrawSolidTorus(double innerRadius, double outerRadius, int sides, int rings);
// Circumradius sqrt(3), centred on the origin.
void DrawSolidDodecahedron();
