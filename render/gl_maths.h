#pragma once
// The small maths the scenes share.

// Every angle the scenes compute uses π written this way, so their time lines keep their exact shape.
constexpr float Pi = 3.1415f;

// l = M l with M's 16 values (as the model-view query returns them) taken as rows; w becomes M[15].
void TransformByMatrix(const float M[16], float l[4]);
