// LOGO: the explosions' records and the arithmetic that moves them from frame to frame.
#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "scenes/logo/logo_scene.h"

namespace logo_scene {

namespace {

constexpr float Scales[ExplosionCount] = {0.7f, 0.8f, 0.7f, 0.85f, 0.7f, 0.9f, 0.8f, 0.7f, 0.9f, 0.8f, 1.2f};
constexpr float MinSpeed = 0.0125f;
constexpr float SpinStep = 0.125f;

// How each fire layer moves: distance += speed / distanceDivisor, size += growth * speed; once the size
// passes slowAt * limit, speed = limit * speed / brake.
struct FireMotion {
  float distanceDivisor, growth, slowAt, brake;
};
constexpr FireMotion Motion[FireLayerCount] = {
    {3.0f, 0.5f, 1.5f, 1.1f},
    {5.0f, 1.25f, 0.75f, 1.1f},
    {5.0f, 1.2f, 0.75f, 1.1f},
    {0.9f, 1.5f, 0.75f, 1.5f},
};

// n / 20 as a fraction: the slot's share of the layer, which spreads the sprites' turns.
float SlotShare(int n) { return float(n) / FireSlots; }

int FadedAlpha(int alpha, int step) {
  alpha -= step;
  return alpha < 1 ? 0 : alpha;
}

// A colour channel above `floor` loses `step`. A far-flung sprite's step can be larger than what is left, and
// the channel goes to the GL as a byte, where a negative value would wrap to a bright one: it stops at 0.
int Cooled(int channel, int floor, int step) {
  if (channel <= floor) return channel;
  return std::max(0, channel - step);
}

}  // namespace

void CountFrame(LogoCounters& c) {
  ++c.sinceSpawn;
  ++c.frame;
  if (c.started < ExplosionCount && c.sinceSpawn >= FramesBetweenExplosions) {
    ++c.started;
    c.sinceSpawn = 0;
  }
}

void RaiseFireSlots(LogoCounters& c, int layer) {
  if (layer == 0 && c.fireSlots[1] <= 10) return;
  if (c.fireSlots[layer] < FireSlots) ++c.fireSlots[layer];
}

void RaiseDebrisSlots(LogoCounters& c) {
  if (c.debrisSlots < DebrisSlots) ++c.debrisSlots;
}

void FillExplosion(Explosion& e, int k) {
  e.age = -0.5f;
  e.soundPending = true;
  e.scale = Scales[k];
  for (int layer = 0; layer < FireLayerCount; ++layer) {
    for (FireParticle& p : e.fire[layer]) {
      p.size = 0;
      p.angle = RandomUnit(0.36f);
      p.distance = layer == 0 ? 0.0f : 0.5f;
      p.spin = 0;
      p.speed = layer == 0 ? RandomUnit(0.00025f) + 0.075f : RandomUnit(0.00025f) + 0.025f;
      p.limit = layer == 0 ? RandomUnit(0.0005f) + 0.5f : layer == 1 ? 1.025f : 1.0f;
      if (layer == 3) {
        p.r = p.g = p.b = 255;
      } else {
        p.r = 255, p.g = 224, p.b = 208;
      }
      switch (layer) {
        case 0: p.alpha = Rand() % 255; break;
        case 3: p.alpha = Rand() % 63 + 192; break;
        default: p.alpha = Rand() % 127 + 128; break;
      }
    }
  }
  for (Shard& s : e.debris) {
    s.size = RandomUnit(0.00025f) + 0.1f;
    s.angle = RandomUnit(0.36f);
    s.distance = 0;
    s.spin = RandomUnit(0.5f);
    s.speed = RandomUnit(0.0005f) + 0.05f;
    s.alpha = Rand() % 127 + 128;
  }
}

void ExplosionPlace(int k, float& x, float& y) {
  if (k == LastExplosion) {
    x = y = 0;
    return;
  }
  // k / 10 as a fraction of the turn: ten places around the ellipse, not ten times the same one.
  const float theta = float(k) / 10 * 6.28f;
  x = 4 * std::cos(theta);
  y = 2 * std::sin(theta);
}

float FireAngleTerm(int layer, int n, const FireParticle& p) {
  return layer == 1 ? p.angle + SlotShare(n) * 2 : p.angle;
}

float FireSpinTerm(int layer, int n, const FireParticle& p) {
  switch (layer) {
    case 0: return p.spin;
    case 1: return 3 * p.spin;
    case 2: return 5 * p.spin;
    default: {
      const float sigma = (p.angle >= 270 || p.angle <= 90) ? -5.0f : 5.0f;
      return sigma * p.spin + SlotShare(n) * 3;
    }
  }
}

void UpdateFire(int layer, int n, FireParticle& p) {
  const FireMotion& m = Motion[layer];
  p.distance += p.speed / m.distanceDivisor;
  p.size += m.growth * p.speed;
  if (p.size > m.slowAt * p.limit) p.speed = p.limit * p.speed / m.brake;
  p.spin += SpinStep;
  p.speed = std::max(p.speed, MinSpeed);
  const int alphaStep = layer == 2 ? 2 + n % 3 : 2;
  p.alpha = FadedAlpha(p.alpha, alphaStep);
  if (layer < 3) {
    const int d = int(p.distance);
    p.r = Cooled(p.r, 129, d + 1);
    p.g = Cooled(p.g, 89, 2 * d + 2);
    p.b = Cooled(p.b, 23, 4 * d + 4);
  } else {
    // The smoke flickers grey; its angle (degrees) goes to the sine as it is.
    const float s = std::sin(1.5f * p.angle);
    p.r = p.g = p.b = int(255 * s * s);
    p.angle += SlotShare(n) * 0.1f;
  }
}

void UpdateShard(Shard& s) {
  s.distance += s.speed / 3;
  s.spin = s.spin / 1.005f;
  s.alpha = FadedAlpha(s.alpha, 2);
}

void ShardCorners(int n, float size, float corners[6]) {
  const float share = float(n) / DebrisSlots;
  const float h = size / 2;
  corners[0] = -h, corners[1] = -h;
  corners[2] = h, corners[3] = -h * share;
  corners[4] = share * h, corners[5] = h;
}

void ShardTumble(int n, float spin, float& ax, float& ay) {
  if (n % 2 == 0) {
    ax = spin, ay = 0;
  } else if (n % 3 != 0) {
    ax = ay = spin;
  } else {
    ax = 0, ay = spin;
  }
}

int LogoGrey(int frame) {
  if (frame < 300) return 255;
  // The last frame (401) would give -2, which as a byte is 254: the faded logo would flash back.
  return std::max(0, int(255 - (frame - 300) * 2.55));
}

int MusicVolume(int frame) {
  // A real division: an integer one would hold 255 until frame 400 and then drop to 0.
  return std::max(0, 255 - int(frame / 400.0 * 255));
}

SoundList ExplosionSounds(int k, float (*unitDraw)()) {
  SoundList list;
  auto add = [&list](LogoSound s) { list.sound[list.count++] = s; };
  if (k == LastExplosion) {
    add(Xp2), add(Xp3), add(Xp5), add(Xp5);
  } else {
    const float x = unitDraw();
    add(x < 0.25f ? Xp1 : x < 0.5f ? Xp2 : x < 0.75f ? Xp3 : Xp4);
  }
  if (k % 3 == 0 || k == LastExplosion) add(Crash);
  return list;
}

}  // namespace logo_scene
