#include "tools/forge/geometry/face_model.h"

#include <algorithm>
#include <cmath>

#include "tools/forge/geometry/value_noise.h"

namespace forge_geometry {
namespace {

// The relief is modelled in face units: x across the face (0 on its middle line), y downward from the top
// of the forehead (-1) to the bottom of the chin (+1). One face unit is kCellsPerUnit grid cells.
constexpr double kCellsPerUnit = 36.0;
constexpr double kCentreI = 64.5;
constexpr double kCentreJ = 49.5;
// The scene's world scale: 0.2 per grid cell across. The picture is shaded as if the relief stood 0.38
// face units tall, which reads better than the shallower stored relief.
constexpr double kWorldPerCell = 0.2;
constexpr double kWorldPerRelief = 0.383 * kCellsPerUnit * kWorldPerCell;

// The relief is sampled finer than the grid and softened once, so the picture's shading is smooth and
// the heights carry no steps sharper than the grid can show.
constexpr int kSamplesPerCell = 4;
constexpr int kFieldSize = (kFaceGridSize - 1) * kSamplesPerCell + 1;

double Square(double v) { return v * v; }
double Gauss(double dx, double dy, double sx, double sy) { return std::exp(-(Square(dx / sx) + Square(dy / sy))); }
double Smoothstep(double e0, double e1, double v) {
  double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay;
  double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// Where the eyes and the mouth sit; shared by the relief and the paint.
constexpr double kEyeX = 0.29, kEyeY = -0.19;
constexpr double kMouthY = 0.49;
double MouthLine(double x) { return kMouthY + 0.35 * x * x; }
// The head's outline: an egg that narrows toward the chin; below 1 inside.
double HeadRadius2(double x, double y) {
  double narrowing = 1.0 - 0.3 * Smoothstep(-0.1, 1.0, y);
  return Square(x / (0.74 * narrowing)) + Square((y + 0.03) / 1.03);
}
// 1 where the hair covers the head: above a hairline that dips toward the temples and down the sides.
double HairAmount(double x, double y) {
  double hairline = -0.68 + 0.55 * x * x;
  double top = 1 - Smoothstep(hairline - 0.06, hairline + 0.02, y);
  double sides = Smoothstep(0.56, 0.64, std::fabs(x)) * (1 - Smoothstep(-0.15, 0.05, y));
  return std::max(top, sides) * (1 - Smoothstep(0.92, 1.0, HeadRadius2(x, y)));
}
// The plate the face is cut into: 1 over the head and a little beyond, falling to the ground around it.
double Plate(double x, double y) { return 1 - Smoothstep(1.02, 1.2, std::sqrt(HeadRadius2(x, y))); }
// Locks of hair combed from the crown toward the face: 1 on a lock's ridge, 0 between locks.
double HairLocks(double x, double y) {
  double angle = std::atan2(std::fabs(x), y + 1.25);
  double wave = 0.5 * std::sin(6 * (y + 1.25));
  return 0.5 + 0.5 * std::sin(angle * 34 + wave);
}

// Height in relief units (about 0..1) before softening.
double RawRelief(double x, double y) {
  double ax = std::fabs(x);
  // Head: an egg that narrows toward the chin, fuller at the forehead.
  double r2 = HeadRadius2(x, y);
  double h = r2 < 1 ? 0.40 * std::sqrt(1 - r2) : 0.0;
  h += 0.05 * Gauss(x, y + 0.65, 0.45, 0.30);
  // Temples fall back behind the brow.
  h -= 0.04 * Gauss(ax - 0.62, y + 0.22, 0.09, 0.18);
  // Brow ridge over both eyes, joined over the nose.
  h += 0.075 * Gauss(ax - 0.27, y + 0.37, 0.23, 0.075);
  h += 0.03 * Gauss(x, y + 0.33, 0.09, 0.08);
  // Eye sockets with the eyeballs in them.
  h -= 0.19 * Gauss(ax - kEyeX, y - kEyeY, 0.16, 0.105);
  double eye = Square((ax - kEyeX) / 0.12) + Square((y - kEyeY) / 0.08);
  if (eye < 1) h += 0.11 * std::sqrt(1 - eye);
  // Lower lids: a soft ledge under each eye.
  h += 0.025 * Gauss(ax - kEyeX, y - kEyeY - 0.085, 0.10, 0.025);
  // Nose: a ridge from the bridge, widening to the tip, then the tip, the wings and the nostrils.
  double noseHeight = 0.30 * Smoothstep(-0.42, 0.19, y) * (1 - Smoothstep(0.18, 0.31, y));
  double noseWidth = 0.045 + 0.05 * Smoothstep(-0.3, 0.25, y);
  h += noseHeight * Gauss(x, 0, noseWidth, 1);
  h += 0.06 * Gauss(x, y - 0.19, 0.06, 0.05);
  h += 0.085 * Gauss(ax - 0.09, y - 0.245, 0.05, 0.045);
  h -= 0.08 * Gauss(ax - 0.045, y - 0.29, 0.026, 0.018);
  // Cheeks and cheekbones.
  h += 0.09 * Gauss(ax - 0.37, y - 0.10, 0.16, 0.16);
  h += 0.045 * Gauss(ax - 0.46, y + 0.02, 0.10, 0.07);
  // The folds from the nose's wings to the corners of the mouth.
  h -= 0.035 * std::exp(-Square(SegmentDistance(ax, y, 0.14, 0.28, 0.24, 0.55) / 0.025));
  // The mouth stands a little forward; upper lip with a bow, fuller lower lip, the line between them.
  h += 0.06 * Gauss(x, y - 0.5, 0.25, 0.15);
  h += 0.07 * Gauss(x, y - 0.445, 0.19, 0.032) * (1 - 0.35 * Gauss(x, 0, 0.025, 1));
  h += 0.085 * Gauss(x, y - 0.545, 0.17, 0.04);
  h -= 0.06 * Gauss(x, y - MouthLine(x), 0.23, 0.011);
  h -= 0.03 * Gauss(ax - 0.24, y - 0.51, 0.03, 0.03);
  // Philtrum: a groove between two ridges under the nose.
  h -= 0.02 * Gauss(x, y - 0.37, 0.018, 0.04);
  h += 0.012 * Gauss(ax - 0.035, y - 0.37, 0.014, 0.04);
  // The fold under the lower lip, then the chin.
  h -= 0.03 * Gauss(x, y - 0.645, 0.14, 0.03);
  h += 0.09 * Gauss(x, y - 0.80, 0.17, 0.10);
  // Hair: a low cap with strands over the top of the head and down the temples.
  h += HairAmount(x, y) * (0.02 + 0.025 * HairLocks(x, y));
  return std::max(h, 0.0);
}

using Field = std::vector<double>;  // kFieldSize x kFieldSize, [a][b] at a * kFieldSize + b (a along i)

double FaceX(double gridJ) { return (gridJ - kCentreJ) / kCellsPerUnit; }
double FaceY(double gridI) { return (gridI - kCentreI) / kCellsPerUnit; }

Field Blur(const Field& in, double sigma) {
  int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> kernel(2 * radius + 1);
  double total = 0;
  for (int k = -radius; k <= radius; ++k) total += kernel[k + radius] = std::exp(-0.5 * Square(k / sigma));
  for (double& w : kernel) w /= total;
  auto pass = [&](const Field& src, bool alongB) {
    Field out(src.size());
    for (int a = 0; a < kFieldSize; ++a)
      for (int b = 0; b < kFieldSize; ++b) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          int c = std::clamp((alongB ? b : a) + k, 0, kFieldSize - 1);
          sum += kernel[k + radius] * (alongB ? src[a * kFieldSize + c] : src[c * kFieldSize + b]);
        }
        out[a * kFieldSize + b] = sum;
      }
    return out;
  };
  return pass(pass(in, true), false);
}

// The softened relief, scaled so the tip of the nose is the full height 1.
const Field& Relief() {
  static const Field field = [] {
    Field raw(kFieldSize * kFieldSize);
    for (int a = 0; a < kFieldSize; ++a)
      for (int b = 0; b < kFieldSize; ++b)
        raw[a * kFieldSize + b] =
            RawRelief(FaceX(static_cast<double>(b) / kSamplesPerCell), FaceY(static_cast<double>(a) / kSamplesPerCell));
    Field soft = Blur(raw, 0.9 * kSamplesPerCell);
    // Full height at the highest grid vertex; the finer samples between vertices may pass it slightly.
    double top = 0;
    for (int a = 0; a < kFieldSize; a += kSamplesPerCell)
      for (int b = 0; b < kFieldSize; b += kSamplesPerCell) top = std::max(top, soft[a * kFieldSize + b]);
    for (double& v : soft) v /= top;
    return soft;
  }();
  return field;
}

// Bilinear look-up at fractional grid coordinates.
double Sample(const Field& field, double gridI, double gridJ) {
  double a = std::clamp(gridI * kSamplesPerCell, 0.0, kFieldSize - 1.0);
  double b = std::clamp(gridJ * kSamplesPerCell, 0.0, kFieldSize - 1.0);
  int a0 = std::min(static_cast<int>(a), kFieldSize - 2), b0 = std::min(static_cast<int>(b), kFieldSize - 2);
  double ta = a - a0, tb = b - b0;
  auto at = [&](int p, int q) { return field[p * kFieldSize + q]; };
  return (at(a0, b0) * (1 - tb) + at(a0, b0 + 1) * tb) * (1 - ta) +
         (at(a0 + 1, b0) * (1 - tb) + at(a0 + 1, b0 + 1) * tb) * ta;
}

struct Vec3 {
  double x, y, z;
};
Vec3 Normalize(Vec3 v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / l, v.y / l, v.z / l};
}
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The paint: bronze skin lit from above the forehead, dark eyes, warmer lips, a dark stone ground.
struct Colour {
  double r, g, b;
};
Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour PaintAt(double gridI, double gridJ, const Field& relief, const Field& wide) {
  double x = FaceX(gridJ), y = FaceY(gridI), ax = std::fabs(x);
  double h = Sample(relief, gridI, gridJ);
  // Surface normal at the scene's world scale; grid i is world x, grid j world y, height world z.
  const double d = 0.5;
  double dzdi =
      (Sample(relief, gridI + d, gridJ) - Sample(relief, gridI - d, gridJ)) * kWorldPerRelief / (2 * d * kWorldPerCell);
  double dzdj =
      (Sample(relief, gridI, gridJ + d) - Sample(relief, gridI, gridJ - d)) * kWorldPerRelief / (2 * d * kWorldPerCell);
  Vec3 n = Normalize({-dzdi, -dzdj, 1});
  // Light from above the forehead and a little from one side.
  Vec3 light = Normalize({-0.55, 0.3, 0.75});
  Vec3 halfway = Normalize({light.x, light.y, light.z + 1});
  double diffuse = std::max(0.0, Dot(n, light));
  double specular = std::pow(std::max(0.0, Dot(n, halfway)), 28);
  // Hollows (eyes, nostrils, the mouth line) are darker than the relief around them.
  double cavity = std::clamp(1 - 6 * (Sample(wide, gridI, gridJ) - h), 0.35, 1.0);

  double grain = FractalNoise(gridI * 0.35, gridJ * 0.35, 4, 7);
  Colour skin = {0.80 + 0.08 * grain, 0.56 + 0.06 * grain, 0.38 + 0.04 * grain};
  // Warm lips.
  double lips = std::max(Gauss(x, y - 0.445, 0.18, 0.03), Gauss(x, y - 0.545, 0.16, 0.035));
  skin = Mix(skin, {0.70, 0.26, 0.24}, 0.85 * Smoothstep(0.3, 0.65, lips));
  // Brows: dark strokes along the ridge.
  double brow = Gauss(ax - 0.29, y + 0.34 + 0.5 * Square(ax - 0.26), 0.15, 0.03) *
                (0.7 + 0.3 * FractalNoise(gridI * 1.5, gridJ * 0.4, 2, 11));
  skin = Mix(skin, {0.20, 0.12, 0.08}, 0.9 * Smoothstep(0.25, 0.7, brow));
  // Hair: dark, with strands.
  double strands = 0.5 * HairLocks(x, y) + 0.5 * FractalNoise(gridI * 0.6, gridJ * 0.6, 3, 13);
  skin = Mix(skin, {0.08 + 0.14 * strands, 0.05 + 0.09 * strands, 0.03 + 0.06 * strands}, 0.95 * HairAmount(x, y));
  // Eyes: an almond opening with white, iris and pupil, and a dark rim of lashes.
  double ex = (ax - kEyeX) / 0.105;
  double opening = 1 - ex * ex;
  double ey = y - kEyeY;
  double lid = opening > 0 ? (ey < 0 ? ey / (0.055 * opening) : ey / (0.04 * opening)) : 9;
  double inside = 1 - Smoothstep(0.8, 1.0, std::fabs(lid));
  if (inside > 0) {
    double iris = std::hypot(ax - kEyeX + 0.01 * (x > 0 ? 1 : -1), ey) / 0.045;
    Colour eyeColour = Mix({0.86, 0.84, 0.80}, {0.25, 0.36, 0.42}, 1 - Smoothstep(0.85, 1.0, iris));
    eyeColour = Mix(eyeColour, {0.03, 0.03, 0.04}, 1 - Smoothstep(0.35, 0.5, iris));
    skin = Mix(skin, eyeColour, inside);
  }
  double rim = Smoothstep(0.75, 1.0, std::fabs(lid)) * (1 - Smoothstep(1.0, 1.35, std::fabs(lid)));
  skin = Mix(skin, {0.12, 0.08, 0.07}, 0.8 * rim * (lid < 0 ? 1.0 : 0.5));

  // Ground: dark stone, darker still in the face's shadow.
  double stone = FractalNoise(gridI * 0.12, gridJ * 0.12, 5, 3);
  Colour ground = {0.10 + 0.06 * stone, 0.10 + 0.06 * stone, 0.12 + 0.07 * stone};
  double onFace = Smoothstep(0.004, 0.05, h);
  Colour albedo = Mix(ground, skin, onFace);
  double lightLevel = 0.22 + 0.95 * diffuse;
  double shade = lightLevel * cavity * (1 - 0.5 * (1 - onFace) * Smoothstep(0.0, 0.08, Sample(wide, gridI, gridJ)));
  double gloss = 0.35 * specular * onFace;
  return {albedo.r * shade + gloss, albedo.g * shade + gloss, albedo.b * shade + 0.9 * gloss};
}

}  // namespace

std::vector<uint8_t> FaceRelief() {
  const Field& relief = Relief();
  std::vector<uint8_t> steps(kFaceGridSize * kFaceGridSize);
  for (int i = 0; i < kFaceGridSize; ++i)
    for (int j = 0; j < kFaceGridSize; ++j) {
      double h = relief[(i * kSamplesPerCell) * kFieldSize + j * kSamplesPerCell];
      steps[i * kFaceGridSize + j] = static_cast<uint8_t>(std::lround(std::clamp(h, 0.0, 1.0) * kFacePlateHeight));
    }
  return steps;
}

std::vector<uint8_t> FaceHeights() {
  std::vector<uint8_t> relief = FaceRelief();
  std::vector<uint8_t> heights(kFaceGridSize * kFaceGridSize);
  for (int i = 0; i < kFaceGridSize; ++i)
    for (int j = 0; j < kFaceGridSize; ++j) {
      int plate = static_cast<int>(std::lround(Plate(FaceX(j), FaceY(i)) * kFacePlateHeight));
      heights[i * kFaceGridSize + j] = static_cast<uint8_t>(std::max(0, plate - relief[i * kFaceGridSize + j]));
    }
  return heights;
}

std::vector<uint8_t> FaceMapFile(const std::vector<uint8_t>& heights) {
  std::vector<uint8_t> file(kFaceMapFileSize, 0);
  for (int i = 0; i < kFaceGridSize; ++i)
    for (int j = 0; j < kFaceGridSize; ++j) file[16384 - 128 * i - j] = heights[i * kFaceGridSize + j];
  return file;
}

RgbPicture FacePicture() {
  const Field& relief = Relief();
  static const Field wide = Blur(relief, 3.0 * kSamplesPerCell);
  RgbPicture picture(kFacePictureSize, kFacePictureSize);
  // Pixel (column c, row r) is texture (s, t) = ((c + 0.5) / 256, (r + 0.5) / 256); s follows grid i.
  const double cellsPerPixel = (kFaceGridSize - 1.0) / kFacePictureSize;
  for (int r = 0; r < kFacePictureSize; ++r)
    for (int c = 0; c < kFacePictureSize; ++c) {
      Colour colour = PaintAt((c + 0.5) * cellsPerPixel, (r + 0.5) * cellsPerPixel, relief, wide);
      picture.Set(c, r, colour.r, colour.g, colour.b);
    }
  return picture;
}

}  // namespace forge_geometry
