#include "tools/forge/geometry/ship_model.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace forge_geometry {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalize(Vec3 a) { return a * (1 / Length(a)); }
Vec3 Lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

// Positions sit on a 2^-16 lattice, so the tables print short and every later step starts from the same
// numbers.
Vec3 Snap(Vec3 p) {
  auto snap = [](double v) { return std::round(v * 65536.0) / 65536.0; };
  return {snap(p.x), snap(p.y), snap(p.z)};
}

using Ring = std::vector<int>;

// Collects the parts of the ship. Each part is a closed surface with vertices of its own; when a part is
// done its winding is turned outward if its volume came out negative.
class MeshBuilder {
 public:
  int Vertex(Vec3 p) {
    positions_.push_back(Snap(p));
    return static_cast<int>(positions_.size()) - 1;
  }
  Ring Loop(const std::vector<Vec3>& points) {
    Ring ring;
    for (const Vec3& p : points) ring.push_back(Vertex(p));
    return ring;
  }
  void Triangle(int a, int b, int c) {
    if (a == b || b == c || a == c) return;
    triangles_.push_back({a, b, c});
  }
  void BeginPart() { partStart_ = triangles_.size(); }
  void EndPart() {
    double volume = 0;
    for (size_t t = partStart_; t < triangles_.size(); ++t) {
      const auto& tri = triangles_[t];
      volume += Dot(positions_[tri[0]], Cross(positions_[tri[1]], positions_[tri[2]]));
    }
    if (volume < 0)
      for (size_t t = partStart_; t < triangles_.size(); ++t) std::swap(triangles_[t][1], triangles_[t][2]);
  }
  // Joins consecutive closed rings of equal length with quads.
  void Tube(const std::vector<Ring>& rings) {
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      const Ring& a = rings[r];
      const Ring& b = rings[r + 1];
      for (size_t k = 0; k < a.size(); ++k) {
        size_t n = (k + 1) % a.size();
        Triangle(a[k], a[n], b[n]);
        Triangle(a[k], b[n], b[k]);
      }
    }
  }
  // Closes the first (atStart) or last ring of a tube with a fan around a point.
  void Fan(int centre, const Ring& ring, bool atStart) {
    for (size_t k = 0; k < ring.size(); ++k) {
      size_t n = (k + 1) % ring.size();
      if (atStart)
        Triangle(centre, ring[n], ring[k]);
      else
        Triangle(centre, ring[k], ring[n]);
    }
  }
  // A flat cap: a fan around the ring's centroid.
  void Cap(const Ring& ring, bool atStart) {
    Vec3 centre;
    for (int v : ring) centre = centre + positions_[v];
    Fan(Vertex(centre * (1.0 / ring.size())), ring, atStart);
  }

  ShipModel Finish(double smoothingDegrees) const;

 private:
  std::vector<Vec3> positions_;
  std::vector<std::array<int, 3>> triangles_;
  size_t partStart_ = 0;
};

ShipModel MeshBuilder::Finish(double smoothingDegrees) const {
  // Face normals, and for each vertex the faces around it.
  std::vector<Vec3> faceNormal(triangles_.size());
  std::vector<std::vector<int>> facesAt(positions_.size());
  for (size_t t = 0; t < triangles_.size(); ++t) {
    const auto& tri = triangles_[t];
    faceNormal[t] = Normalize(Cross(positions_[tri[1]] - positions_[tri[0]], positions_[tri[2]] - positions_[tri[0]]));
    for (int v : tri) facesAt[v].push_back(static_cast<int>(t));
  }
  auto cornerAngle = [&](int t, int v) {
    const auto& tri = triangles_[t];
    int k = tri[0] == v ? 0 : tri[1] == v ? 1 : 2;
    Vec3 a = positions_[tri[(k + 1) % 3]] - positions_[v], b = positions_[tri[(k + 2) % 3]] - positions_[v];
    return std::atan2(Length(Cross(a, b)), Dot(a, b));
  };

  ShipModel model;
  for (const Vec3& p : positions_)
    model.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
  // A corner's normal averages, weighted by corner angle, the faces around its vertex that lie within the
  // smoothing angle of its own face: smooth across the hull, sharp where faces meet at a crease.
  const double limit = std::cos(smoothingDegrees * kPi / 180);
  std::map<std::array<float, 3>, int16_t> normalIndex;
  for (size_t t = 0; t < triangles_.size(); ++t) {
    ShipModel::Triangle out;
    for (int k = 0; k < 3; ++k) {
      int v = triangles_[t][k];
      Vec3 sum;
      for (int other : facesAt[v])
        if (Dot(faceNormal[other], faceNormal[t]) >= limit) sum = sum + faceNormal[other] * cornerAngle(other, v);
      Vec3 n = Normalize(sum);
      std::array<float, 3> key = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
      auto [it, added] = normalIndex.try_emplace(key, static_cast<int16_t>(model.normals.size()));
      if (added) model.normals.push_back(key);
      out.vertex[k] = static_cast<int16_t>(v);
      out.normal[k] = it->second;
    }
    model.triangles.push_back(out);
  }
  return model;
}

double Smoothstep(double e0, double e1, double v) {
  double t = std::clamp((v - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}
// Rises from 0 to 1 like a quarter circle: a rounded nose.
double Ogive(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return std::sqrt(1 - (1 - t) * (1 - t));
}

// A cross-section between a rounded diamond (exponent 2 is an ellipse) and a rounded box.
std::vector<Vec3> SuperEllipse(Vec3 centre, double halfWidth, double halfHeight, double exponent, int count) {
  std::vector<Vec3> points;
  for (int k = 0; k < count; ++k) {
    double a = 2 * kPi * k / count;
    double c = std::cos(a), s = std::sin(a);
    double x = std::copysign(std::pow(std::fabs(c), 2 / exponent), c);
    double y = std::copysign(std::pow(std::fabs(s), 2 / exponent), s);
    points.push_back({centre.x + halfWidth * x, centre.y + halfHeight * y, centre.z});
  }
  return points;
}

// Fuselage: a loft from the needle nose to the flat tail, round at the front and squarer at the back.
void AddFuselage(MeshBuilder& mesh) {
  mesh.BeginPart();
  const int sections = 40, around = 36;
  auto zAt = [](double s) { return -0.5 + 0.88 * s; };
  int nose = mesh.Vertex({0, -0.02, zAt(0)});
  std::vector<Ring> rings;
  for (int k = 1; k <= sections; ++k) {
    double s = std::pow(static_cast<double>(k) / sections, 1.35);
    double width = 0.112 * Ogive(s / 0.55) - 0.012 * Smoothstep(0.7, 1.0, s);
    double height = 0.072 * Ogive(s / 0.48) - 0.008 * Smoothstep(0.75, 1.0, s);
    double drop = -0.02 * (1 - s) * (1 - s);
    // A raised spine runs back from the canopy.
    double spine = 0.012 * Smoothstep(0.3, 0.5, s);
    double exponent = 2.0 + 1.6 * Smoothstep(0.1, 0.9, s);
    std::vector<Vec3> points = SuperEllipse({0, drop, zAt(s)}, width, height, exponent, around);
    for (Vec3& p : points)
      if (p.y > drop) p.y += spine * std::exp(-(p.x * p.x) / (0.05 * 0.05));
    rings.push_back(mesh.Loop(points));
  }
  mesh.Fan(nose, rings.front(), true);
  mesh.Tube(rings);
  mesh.Cap(rings.back(), false);
  mesh.EndPart();
}

// An ellipsoid, pointed a little at both ends, for the canopy.
void AddCanopy(MeshBuilder& mesh) {
  mesh.BeginPart();
  const Vec3 centre = {0, 0.062, -0.15};
  const double rx = 0.048, ry = 0.046, rz = 0.16;
  const int sections = 20, around = 24;
  int front = mesh.Vertex({centre.x, centre.y, centre.z - rz});
  int back = mesh.Vertex({centre.x, centre.y, centre.z + rz});
  std::vector<Ring> rings;
  for (int k = 1; k < sections; ++k) {
    double a = kPi * k / sections;
    double radius = std::sin(a);
    rings.push_back(mesh.Loop(
        SuperEllipse({centre.x, centre.y, centre.z - rz * std::cos(a)}, rx * radius, ry * radius, 2, around)));
  }
  mesh.Fan(front, rings.front(), true);
  mesh.Tube(rings);
  mesh.Fan(back, rings.back(), false);
  mesh.EndPart();
}

// A lifting surface from root to tip, symmetric section with a sharp trailing edge and a round leading
// edge, capped flat at both ends.
struct Planform {
  Vec3 root, tip;  // leading-edge points
  double rootChord, tipChord;
  double rootThickness, tipThickness;  // fraction of the chord
  Vec3 thicknessAxis;                  // across the section, perpendicular to span and chord
};

void AddLiftingSurface(MeshBuilder& mesh, const Planform& wing, int stations, int chordPoints) {
  mesh.BeginPart();
  std::vector<Ring> rings;
  for (int j = 0; j <= stations; ++j) {
    double f = static_cast<double>(j) / stations;
    Vec3 leading = Lerp(wing.root, wing.tip, f);
    double chord = wing.rootChord + (wing.tipChord - wing.rootChord) * f;
    double thickness = wing.rootThickness + (wing.tipThickness - wing.rootThickness) * f;
    // Cosine spacing gathers points at the round leading edge.
    auto station = [&](int m, double side) {
      double x = 0.5 * (1 - std::cos(kPi * m / chordPoints));
      double half = 5 * thickness *
                    (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
      return leading + Vec3{0, 0, chord * x} + wing.thicknessAxis * (side * half * chord);
    };
    std::vector<Vec3> loop;
    for (int m = chordPoints; m >= 0; --m) loop.push_back(station(m, 1));
    for (int m = 1; m < chordPoints; ++m) loop.push_back(station(m, -1));
    rings.push_back(mesh.Loop(loop));
  }
  mesh.Cap(rings.front(), true);
  mesh.Tube(rings);
  mesh.Cap(rings.back(), false);
  mesh.EndPart();
}

// A solid of revolution about an axis parallel to z through (x, y): the profile lists (z, radius) from
// front to back; a zero radius becomes a single point on the axis.
void AddRevolved(MeshBuilder& mesh, double x, double y, const std::vector<std::array<double, 2>>& profile, int around) {
  mesh.BeginPart();
  std::vector<Ring> rings;
  int frontPoint = -1, backPoint = -1;
  for (size_t k = 0; k < profile.size(); ++k) {
    auto [z, radius] = profile[k];
    if (radius == 0) {
      (k == 0 ? frontPoint : backPoint) = mesh.Vertex({x, y, z});
      continue;
    }
    rings.push_back(mesh.Loop(SuperEllipse({x, y, z}, radius, radius, 2, around)));
  }
  if (frontPoint >= 0)
    mesh.Fan(frontPoint, rings.front(), true);
  else
    mesh.Cap(rings.front(), true);
  mesh.Tube(rings);
  if (backPoint >= 0)
    mesh.Fan(backPoint, rings.back(), false);
  else
    mesh.Cap(rings.back(), false);
  mesh.EndPart();
}

// Both sides of the ship from one description of its right-hand side.
void Mirrored(const std::function<void(double side)>& add) {
  add(1);
  add(-1);
}

}  // namespace

ShipModel BuildShipModel() {
  MeshBuilder mesh;
  AddFuselage(mesh);
  AddCanopy(mesh);
  Mirrored([&](double side) {
    // Main wings: swept, thin, drooping slightly toward the tips.
    AddLiftingSurface(
        mesh, {{side * 0.06, -0.025, -0.08}, {side * 0.318, -0.045, 0.19}, 0.40, 0.13, 0.09, 0.06, {0, 1, 0}}, 10, 14);
    // Canards ahead of the wings.
    AddLiftingSurface(
        mesh, {{side * 0.06, -0.012, -0.27}, {side * 0.165, -0.008, -0.2}, 0.10, 0.04, 0.08, 0.06, {0, 1, 0}}, 4, 8);
    // Tail fins, canted outward.
    AddLiftingSurface(mesh,
                      {{side * 0.055, 0.04, 0.12},
                       {side * 0.115, 0.205, 0.31},
                       0.26,
                       0.09,
                       0.08,
                       0.06,
                       Normalize({1, -0.36 * side, 0})},
                      8, 10);
    // Wingtip guns: a barrel with a pointed front and a flat back.
    AddRevolved(mesh, side * 0.322, -0.046,
                {{{-0.02, 0}, {0.02, 0.006}, {0.06, 0.0085}, {0.30, 0.0085}, {0.34, 0.007}}}, 12);
    // Engine pods: a lipped intake, the body, a nozzle whose inside is hollowed out.
    AddRevolved(mesh, side * 0.118, -0.024,
                {{{0.10, 0},
                  {0.10, 0.038},
                  {0.05, 0.044},
                  {0.028, 0.05},
                  {0.022, 0.056},
                  {0.027, 0.061},
                  {0.045, 0.064},
                  {0.12, 0.066},
                  {0.25, 0.066},
                  {0.36, 0.063},
                  {0.42, 0.057},
                  {0.455, 0.054},
                  {0.46, 0.059},
                  {0.497, 0.061},
                  {0.497, 0.049},
                  {0.44, 0.044},
                  {0.44, 0}}},
                28);
  });
  return mesh.Finish(kShipSmoothingDegrees);
}

}  // namespace forge_geometry
