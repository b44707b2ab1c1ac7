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
// The tip of the nose. Before its first cut the scene flies its camera low across the face, just under
// eye level, at 1 to 2 units above the plane; a relief of this height (117 / 64 = 1.83 units) stays below
// that flight, so the camera sweeps over the face instead of through it.
constexpr int kFaceTopHeight = 117;

// Heights 0..255 of the grid, [i][j] at index i * 128 + j.
std::vector<uint8_t> FaceHeights();
// The heights in the file layout the scene reads.
std::vector<uint8_t> FaceMapFile(const std::vector<uint8_t>& heights);
RgbPicture FacePicture();

}  // namespace forge_geometry
