#pragma once
// Private to the LOGO scene: the explosions' records and the arithmetic that moves them, kept apart from the
// drawing (logo.cpp) so it can be checked on its own. No other scene includes this.

namespace logo_scene {

constexpr int ExplosionCount = 11;
constexpr int LastExplosion = ExplosionCount - 1;  // the big one in the middle
constexpr int FireLayerCount = 4;                  // layers 1 to 4: fire and smoke sprites
constexpr int FireSlots = 20;
constexpr int DebrisSlots = 75;  // layer 5: tumbling shards
constexpr int FramesBetweenExplosions = 21;

// One fire or smoke sprite (layers 1 to 4). Angles in degrees.
struct FireParticle {
  float size, angle, distance, spin, speed, limit;
  int r, g, b, alpha;
};

// One debris shard (layer 5).
struct Shard {
  float size, angle, distance, spin, speed;
  int alpha;
};

struct Explosion {
  float age;  // -0.5 at the start, +0.25 per frame; particles and sounds from the first age above 0
  bool soundPending;
  float scale;
  FireParticle fire[FireLayerCount][FireSlots];
  Shard debris[DebrisSlots];
};

// The frame counters. The slot counts are shared by all explosions: each layer call raises its count.
struct LogoCounters {
  int frame = 0;       // F: the frame being drawn, from 1
  int sinceSpawn = 0;  // A
  int started = 0;     // E: explosions started so far
  int fireSlots[FireLayerCount] = {};
  int debrisSlots = 0;
};

// F and A move on; every 21st frame a new explosion starts until all eleven have (the last on frame 231).
void CountFrame(LogoCounters& c);

// Raises a layer's live slot count by one, up to its maximum; layer 1 (index 0) only once layer 2 holds
// more than ten.
void RaiseFireSlots(LogoCounters& c, int layer);
void RaiseDebrisSlots(LogoCounters& c);

// Explosion k at its start: age -0.5, its sound pending, its scale, every record drawn from Rand().
void FillExplosion(Explosion& e, int k);

// Where explosion k stands: on an ellipse around the centre, the last one in the middle.
void ExplosionPlace(int k, float& x, float& y);

// The turns a fire sprite is drawn with before its update (degrees about Z): about the centre of the
// explosion, then about itself after moving out by its distance.
float FireAngleTerm(int layer, int n, const FireParticle& p);
float FireSpinTerm(int layer, int n, const FireParticle& p);

// One frame of a fire sprite's life: it moves out, grows, slows, fades and cools.
void UpdateFire(int layer, int n, FireParticle& p);
// One frame of a shard's life.
void UpdateShard(Shard& s);

// The three corners of shard n of edge `size`: x0 y0 x1 y1 x2 y2.
void ShardCorners(int n, float size, float corners[6]);
// The shard's tumble factors about X and Y by its index (about Z it never turns).
void ShardTumble(int n, float spin, float& ax, float& ay);

// The background logo's grey on frame F: full until frame 300, then down to black at frame 400.
int LogoGrey(int frame);
// The music's volume on frame F: from 255 down to 0 at frame 400.
int MusicVolume(int frame);

// The sounds an explosion starts with.
enum LogoSound { Xp1, Xp2, Xp3, Xp4, Xp5, Crash, LogoSoundCount };
struct SoundList {
  int count = 0;
  LogoSound sound[5] = {};
};
// `unitDraw` returns a number in [0, 1) from the program's random numbers; called once, except for the big
// last explosion, whose sounds are fixed.
SoundList ExplosionSounds(int k, float (*unitDraw)());

}  // namespace logo_scene
