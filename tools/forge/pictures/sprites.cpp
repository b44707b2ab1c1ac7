// Additive sprites: light on black, fading to black well inside their square so no edge ever shows.
#include <algorithm>
#include <cmath>

#include "tools/forge/pictures/design.h"
#include "tools/forge/pictures/makers.h"
#include "tools/forge/pictures/noise.h"

namespace {
// Radial fade that reaches zero before the square's inscribed circle ends.
float Edge(float r) { return SmoothStep(1.0f, 0.8f, r); }
float Gauss(float v, float width) { return std::exp(-(v * v) / (width * width)); }
Rgb Heat(float t) {  // black -> red -> orange -> yellow -> white
  t = Clamp01(t);
  if (t < 0.35f) return Mix({0, 0, 0}, {0.75f, 0.12f, 0.02f}, t / 0.35f);
  if (t < 0.65f) return Mix({0.75f, 0.12f, 0.02f}, {1.0f, 0.55f, 0.12f}, (t - 0.35f) / 0.3f);
  if (t < 0.85f) return Mix({1.0f, 0.55f, 0.12f}, {1.0f, 0.9f, 0.45f}, (t - 0.65f) / 0.2f);
  return Mix({1.0f, 0.9f, 0.45f}, {1, 1, 0.95f}, (t - 0.85f) / 0.15f);
}
// Grey turbulent soot, as thick as `shape` (of the distance from the centre, 1 at the edge, and the
// turbulence) says, thinner where the turbulence is low.
template <typename Shape>
Image Soot(int w, int h, uint32_t seed, float level, Shape shape) {
  Plane turbulence = FbmPlane(w, h, 3, 3, 6, seed);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1, r = std::hypot(u, v);
      float n = turbulence.at(x, y);
      float density = shape(r, n) * (0.55f + 0.45f * n);
      img.at(x, y) = Rgb{0.82f, 0.84f, 0.88f} * (density * level * Edge(r));
    }
  return img;
}

}  // namespace

Image MakeStar(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y);
    float core = Gauss(r, 0.06f) + 0.45f * Gauss(r, 0.22f);
    float rays = (Gauss(y, 0.012f + 0.02f * r) + Gauss(x, 0.012f + 0.02f * r)) * std::pow(std::max(0.0f, 1 - r), 2.0f);
    float diagonals =
        0.35f * (Gauss(x - y, 0.02f) + Gauss(x + y, 0.02f)) * std::pow(std::max(0.0f, 1 - r * 1.6f), 2.0f);
    float v = (core + rays + diagonals) * Edge(r);
    return Rgb{v, v * 0.97f, v} + palette::kGlow * (0.25f * Gauss(r, 0.35f) * Edge(r));
  });
}

Image MakeSoftGlow(int w, int h, float width, Rgb colour) {
  return Paint(w, h, [=](float x, float y) {
    float r = std::hypot(x, y);
    return colour * (std::pow(std::max(0.0f, 1 - r / width), 2.0f) * 0.7f + 0.3f * Gauss(r, width * 0.35f)) * Edge(r);
  });
}

Image MakeSunCore(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y);
    float disc = SmoothStep(0.36f, 0.3f, r);
    Rgb c = Rgb{1, 0.96f, 0.85f} * disc + Rgb{1.0f, 0.6f, 0.25f} * (0.8f * Gauss(r, 0.45f)) +
            Rgb{1, 0.9f, 0.7f} * (0.5f * Gauss(r, 0.2f));
    return c * Edge(r);
  });
}

Image MakeFlare(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y);
    float streak = Gauss(y, 0.02f + 0.02f * std::fabs(x)) * std::pow(std::max(0.0f, 1 - std::fabs(x)), 1.5f);
    float vertical = 0.4f * Gauss(x, 0.015f) * std::pow(std::max(0.0f, 1 - std::fabs(y) * 1.8f), 2.0f);
    float core = Gauss(r, 0.07f) + 0.35f * Gauss(r, 0.25f);
    float halo = 0.25f * Gauss(r - 0.55f, 0.04f);
    Rgb c = Rgb{1, 1, 1} * core + Rgb{0.6f, 0.75f, 1.0f} * streak + Rgb{0.8f, 0.85f, 1} * vertical +
            Rgb{0.5f, 0.7f, 1} * halo;
    return c * Edge(r);
  });
}

Image MakeDisc(int w, int h, float rim, float fill, Rgb colour) {
  return Paint(w, h, [=](float x, float y) {
    float r = std::hypot(x, y);
    float inside = SmoothStep(0.78f, 0.7f, r);
    float edge = Gauss(r - 0.72f, 0.045f);
    return colour * (inside * fill * (0.75f + 0.25f * r) + edge * rim) * Edge(r);
  });
}

Image MakeRing(int w, int h, float radius, float thickness, Rgb colour) {
  return Paint(w, h, [=](float x, float y) {
    float r = std::hypot(x, y);
    return colour * (Gauss(r - radius, thickness) + 0.25f * Gauss(r - radius, thickness * 4)) * Edge(r);
  });
}

Image MakeGlowRing(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y);
    float v = 0.75f * Gauss(r - 0.5f, 0.16f) + 0.5f * Gauss(r, 0.3f);
    return (Rgb{0.75f, 0.85f, 1.0f} * v) * Edge(r);
  });
}

// Film dust: a few specks and one curled hair, white on black (the scene subtracts it).
Image MakeDust(int w, int h, uint32_t seed) {
  Plane p(w, h);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    float cx = rng.Range(0.2f, 0.8f) * w, cy = rng.Range(0.2f, 0.8f) * h, rad = rng.Range(0.004f, 0.02f) * w;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float d = std::hypot(x - cx, y - cy) / rad;
        p.at(x, y) = std::max(p.at(x, y), SmoothStep(1.2f, 0.6f, d));
      }
  }
  float a = rng.Range(0, 6.28f), cx = w * 0.5f, cy = h * 0.5f, len = 0.55f * w;
  for (int s = 0; s < 2000; ++s) {
    float t = s / 2000.0f;
    a += 0.004f * std::sin(t * 9 + seed);
    cx += std::cos(a) * len / 2000 * 1.0f;
    cy += std::sin(a) * len / 2000 * 1.0f + std::sin(t * 12) * 0.15f;
    int x = int(cx), y = int(cy);
    if (x >= 1 && y >= 1 && x < w - 1 && y < h - 1) p.at(x, y) = 1;
  }
  Blur(p, 0.9f, 0.9f);
  Image img = FromPlane(p, {0.85f, 0.85f, 0.85f});
  FadeBorder(img, 0.15f);
  return img;
}

// A shaft of light: brightest along its axis, fading towards the top of the picture, with faint streaks.
Image MakeBeam(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float along = (y + 1) / 2;  // 0 at the top
    float streaks = 0.8f + 0.2f * std::sin(x * 40 + 3 * std::sin(x * 7));
    float v = Gauss(x, 0.55f) * streaks * SmoothStep(0.0f, 0.9f, along) * SmoothStep(1.0f, 0.95f, along);
    return Rgb{0.95f, 0.97f, 1.0f} * v * SmoothStep(1.0f, 0.85f, std::fabs(x));
  });
}

Image MakeFire(int w, int h, uint32_t seed, float heat) {
  Plane turbulence = FbmPlane(w, h, 4, 4, 5, seed);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1, r = std::hypot(u, v);
      float density = SmoothStep(0.85f, 0.1f, r + 0.45f * (turbulence.at(x, y) - 0.5f));
      img.at(x, y) = Heat(density * heat) * (density * Edge(r));
    }
  return img;
}

Image MakeSmokePuff(int w, int h, uint32_t seed, float brightness) {
  return Soot(w, h, seed, brightness, [](float r, float n) { return SmoothStep(0.95f, 0.15f, r + 0.5f * (n - 0.5f)); });
}

// Soot thrown out in a ring, the blast's centre swept clean: LOGO's scorch marks grow without end, so the
// logo soon lies deep inside every one of them, where a dark centre would black it out; and eleven of them
// overlap there, so each darkens only lightly.
Image MakeScorch(int w, int h, uint32_t seed, float darkness) {
  return Soot(w, h, seed, darkness, [](float r, float n) {
    float ring = r + 0.3f * (n - 0.5f);
    return SmoothStep(0.3f, 0.62f, ring) * SmoothStep(0.98f, 0.72f, ring);
  });
}

Image MakeFireRing(int w, int h) {
  Plane turbulence = FbmPlane(w, h, 6, 6, 4, 77);
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1, r = std::hypot(u, v);
      float ring = Gauss(r - 0.62f + 0.08f * (turbulence.at(x, y) - 0.5f), 0.09f);
      float inner = 0.25f * Gauss(r, 0.5f);
      img.at(x, y) = (Heat(0.4f + 0.6f * ring) * ring + Rgb{1.0f, 0.7f, 0.4f} * inner) * Edge(r);
    }
  ClampColours(img);
  return img;
}

Image MakeStarburst(int w, int h) {
  Rng rng(31);
  float lengths[16], widths[16];
  for (int i = 0; i < 16; ++i) {
    lengths[i] = rng.Range(0.45f, 1.0f);
    widths[i] = rng.Range(0.01f, 0.03f);
  }
  return Paint(w, h, [&](float x, float y) {
    float r = std::hypot(x, y), a = std::atan2(y, x);
    float rays = 0;
    for (int i = 0; i < 16; ++i) {
      float ray = 6.2831853f * i / 16 + 0.1f * i;
      float d = std::fabs(std::remainder(a - ray, 6.2831853f)) * r;
      rays += Gauss(d, widths[i] * (1 + r)) * std::pow(std::max(0.0f, 1 - r / lengths[i]), 2.0f);
    }
    float core = Gauss(r, 0.08f) + 0.4f * Gauss(r, 0.3f);
    return (Rgb{1, 1, 1} * core + Rgb{0.7f, 0.8f, 1.0f} * rays) * Edge(r);
  });
}

Image MakeDroplets(int w, int h) {
  Plane p(w, h);
  Rng rng(12);
  for (int i = 0; i < 40; ++i) {
    float a = rng.Range(0, 6.283f), d = std::pow(rng.Uniform(), 0.7f) * 0.6f;
    float cx = (0.5f + std::cos(a) * d * 0.5f) * w, cy = (0.5f + std::sin(a) * d * 0.5f) * h;
    float rad = rng.Range(0.01f, 0.035f) * w * (1 - d);
    for (int y = std::max(0, int(cy - rad * 2)); y < std::min(h, int(cy + rad * 2) + 1); ++y)
      for (int x = std::max(0, int(cx - rad * 2)); x < std::min(w, int(cx + rad * 2) + 1); ++x) {
        float q = std::hypot(x - cx, y - cy) / rad;
        float highlight = Gauss(std::hypot(x - cx + rad * 0.3f, y - cy + rad * 0.3f) / rad, 0.35f);
        p.at(x, y) = std::max(p.at(x, y), SmoothStep(1.1f, 0.7f, q) * (0.45f + 0.55f * highlight));
      }
  }
  Image img = FromPlane(p, {0.8f, 0.9f, 1.0f});
  Plane glow = p;
  Blur(glow, w * 0.03f, h * 0.03f);
  AddLight(img, glow, {0.25f, 0.35f, 0.45f});
  FadeBorder(img, 0.1f);
  ClampColours(img);
  return img;
}

// The jet's trails, drawn on the jet's own quad: from the engines (centre) or the wing tips down to the
// tail edge of the picture, matching the jet picture's layout.
Image MakeTrail(int w, int h, int which) {
  float x0 = which == 0 ? 0.0f : (which == 1 ? -0.42f : 0.42f);
  float start = which == 0 ? 0.62f : 0.17f;
  float width = which == 0 ? 0.03f : 0.012f;
  return Paint(w, h, [=](float x, float y) {
    if (y < start) return Rgb{};
    float along = (y - start) / (1 - start);
    float spread = width * (1 + 2.5f * along);
    float v = 1.6f * Gauss(x - x0, spread) * SmoothStep(0.0f, 0.05f, along) * (1 - along);
    v *= SmoothStep(1.0f, 0.97f, std::fabs(y));
    return Rgb{1, 1, 1} * v;
  });
}

Image MakeSpot(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float r = std::hypot(x, y);
    float v = std::pow(std::max(0.0f, 1 - r), 1.6f);
    return (Rgb{1.0f, 0.78f, 0.5f} * v + Rgb{1, 0.95f, 0.85f} * (0.6f * Gauss(r, 0.2f))) * Edge(r);
  });
}

// Shooting-star tail: a streak along the picture's height, bright at its head (the top), thin and soft.
Image MakeTail(int w, int h) {
  return Paint(w, h, [](float x, float y) {
    float along = (y + 1) / 2;  // 0 at the top
    float width = 0.12f + 0.35f * along;
    float v = Gauss(x, width) * std::pow(1 - along, 1.4f) * SmoothStep(0.0f, 0.06f, along);
    return Rgb{0.9f, 0.95f, 1.0f} * v * SmoothStep(1.0f, 0.9f, std::fabs(x));
  });
}
