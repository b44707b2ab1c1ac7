// FALL: the life rules of the spray droplets thrown off the lip and of the mist puffs at the foot.
#include "scenes/fall/fall_scene.h"

namespace fall_scene {

namespace {
// One of the thousand values 0, step, ..., 999 step.
float Thousandth(RandomDraw draw, float step) { return float(draw() % 1000) * step; }
}  // namespace

void SeedDroplet(Droplet& droplet, RandomDraw draw) {
  droplet = Droplet{};
  droplet.speed = Thousandth(draw, 0.00025f) + 0.1f;
  droplet.maxSizeFactor = Thousandth(draw, 0.0005f) + 0.5f;
  droplet.red = draw() % 64 + 64;
  droplet.green = droplet.red;
  droplet.blue = droplet.red + draw() % 16;
  // The first frame computes the drift before any use that shows (the droplet has no size yet), so the
  // value drawn here is not kept; the droplet starts at the lip like a reborn one.
  draw();
  droplet.drift = 0.0f;
  droplet.lateral = Thousandth(draw, 0.001f);
}

void RespawnDroplet(Droplet& droplet, int32_t nowMs, RandomDraw draw) {
  droplet.birthMs = nowMs;
  droplet.speed = Thousandth(draw, 0.00025f) + 0.05f;
  droplet.lateral = Thousandth(draw, 0.001f);
  droplet.red = draw() % 64;
  droplet.green = droplet.red + draw() % 8;
  droplet.blue = droplet.green + draw() % 16;
  droplet.size = 0.0f;
  droplet.drift = 0.0f;
  droplet.drop = 0.0f;
}

bool AgeDroplet(Droplet& droplet, double ageMs) {
  const float age = float(ageMs);
  if (droplet.speed * droplet.maxSizeFactor * 5.0f > droplet.size) droplet.size = age * 0.001f;
  droplet.drift = droplet.speed * age / 500.0f;
  droplet.drop = droplet.drift * -1.75f * droplet.drift;
  return droplet.drop < DropletFloor;
}

int DropletAlpha(float drop) { return int(drop / 2.5f * 255.0f + 255.0f); }

float DropletX(const Droplet& droplet, int i) {
  const float x = droplet.lateral / 1.5f + droplet.drift / 4.0f;
  return i % 2 == 1 ? x : -x;
}

void SeedMistPuff(MistPuff& puff, RandomDraw draw) {
  puff = MistPuff{};
  puff.size = Thousandth(draw, 0.0005f);
  puff.spinBase = Thousandth(draw, 0.001f) + 3.1415f;
  puff.growth = Thousandth(draw, 0.001f);
  puff.rise = Thousandth(draw, 0.001f);
  puff.height = Thousandth(draw, 0.001f);
  // A real division: taken in whole numbers, (0..127) / 255 is always 0, so every puff would be invisible
  // and, its alpha falling below 0 at once, be born again every frame.
  puff.baseAlpha = float(draw() % 128) / 255.0f;
}

void RespawnMistPuff(MistPuff& puff, int32_t nowMs, RandomDraw draw) {
  puff.birthMs = nowMs;
  puff.height = 0.0f;
  puff.size = 0.0f;
  puff.spinBase = Thousandth(draw, 0.001f) + 3.1415f;
  puff.growth = Thousandth(draw, 0.001f);
  puff.rise = Thousandth(draw, 0.00075f) + 0.25f;
  puff.baseAlpha = float(draw() % 128) / 255.0f;
}

// The fade is a real division too: in whole numbers the puff (and the ring that borrows its alpha) would
// hold its alpha for 11 s and then vanish at once instead of fading.
float MistAlpha(const MistPuff& puff, int32_t ageMs) { return puff.baseAlpha - float(ageMs) / 11000.0f; }

bool AgeMistPuff(MistPuff& puff, int32_t ageMs) {
  puff.alpha = MistAlpha(puff, ageMs);
  puff.height = float(ageMs) * puff.rise / 6000.0f;
  puff.size = float(ageMs) * puff.growth / 2500.0f;
  return puff.alpha < 0.0f;
}

float MistSpin(const MistPuff& puff, int i, float flow) {
  const float turn = 1000.0f * flow * puff.growth;
  return i % 2 == 1 ? 100.0f * puff.spinBase - turn : 100.0f * puff.spinBase + turn;
}

}  // namespace fall_scene
