#pragma once
// The face that FACESCAPE flies over: one sculpted relief, written both as the height map "face.map" and as
// the picture "face.jpg" painted from the same relief, so the picture lines up with the heights.
//
// Grid vertex [i][j] sits at texture coordinate (i/127, j/127). The face's forehead is at small i and its
// chin at large i; j runs across the face. In the picture, s (columns) follows i and t (rows) follows j,
// so the picture file shows the face lying on its side, forehead to the left.
#include <cstdint>
#include <vector>

#include "tools/forge/geometry/rgb_picture.h"

namespace forge_geometry {

constexpr int kFaceGridSize = 128;
constexpr int kFaceMapFileSize = 16385;  // offset 0 is never read; vertex [i][j] is at 16384 - 128 i - j
constexpr int kFacePictureSize = 256;
// The face is cut into a raised plate: the plate stands kFacePlateHeight steps (1.5 units) above the
// ground and the face is carved down into it, the tip of the nose reaching the ground. After its first cut
// the scene looks at the relief from below the plane (front faces turned round) for the whole tumble, so
// from there the face stands out toward the camera. Before the cut the camera flies low across the grid
// from one side of the face to the other, 0.7 to 2 units above the plane; the plate's height, the face's
// size (its width about half the grid's) and its middle line at j = 49.5, 14 cells off the grid's middle
// toward the side where the flight ends lowest, keep that flight above the surface.
constexpr int kFacePlateHeight = 96;

// How far the face stands out of its plate at each vertex, seen from the side the scene tumbles on:
// 0..kFacePlateHeight steps, the tip of the nose the highest, [i][j] at index i * 128 + j.
std::vector<uint8_t> FaceRelief();
// Heights 0..255 of the grid as the scene reads them: the plate with the relief carved into it.
std::vector<uint8_t> FaceHeights();
// The heights in the file layout the scene reads.
std::vector<uint8_t> FaceMapFile(const std::vector<uint8_t>& heights);
RgbPicture FacePicture();

}  // namespace forge_geometry
