/*
 * Turns each scene's time-line thresholds, written in scene units, into milliseconds on the
 * benchmark timer using the SceneTiming constants, and gives each scene its own table of
 * stretches. StretchesOfScene hands back the table for a scene index. Where a table ends with
 * Endless, its last stretch runs until the scene hands over.
 */
#include "tests/scene_bench/scene_stretches.h"

#include "render/frame_measure.h"
#include "scenes/scene_timing.h"

namespace {

using namespace SceneTiming;

// Scene time starts at WaverStart, so t = 34 lies (34 - WaverStart) units into the timer.
constexpr double WaverRipplesMs = (34 - WaverStart) * WaverMsPerUnitBenchmark;
constexpr BenchStretch Waver[] = {{"before the ripples (t < 34)", 0, WaverRipplesMs},
                                  {"with the ripples", WaverRipplesMs, Endless}};

// This threshold is negative, but it is still measured from FacescapeStart, where the timer reads
// 0.
constexpr double FacescapeSolidMs = (-3 - FacescapeStart) * FacescapeMsPerUnitBenchmark;
constexpr BenchStretch Facescape[] = {{"line-drawn relief (T < -3)", 0, FacescapeSolidMs},
                                      {"solid face and the rest", FacescapeSolidMs, Endless}};

// The Crypt constant runs the other way, units per ms, so the scene time is divided by it rather
// than multiplied.
constexpr double CryptRoomAheadMs = 50 / CryptUnitsPerMsBenchmark;
constexpr double CryptEndRoomMs = 108 / CryptUnitsPerMsBenchmark;
constexpr BenchStretch Crypt[] = {{"corridor (T < 50)", 0, CryptRoomAheadMs},
                                  {"corridor with the end room ahead (T 50-108)", CryptRoomAheadMs, CryptEndRoomMs},
                                  {"end room (T >= 108)", CryptEndRoomMs, Endless}};

// The plain tunnel before the ship comes and its first pass; the rest of the scene is in neither.
constexpr double ShipTunnelMs = (1 - ShipStart) * ShipMsPerUnitBenchmark;
// These limits are offsets from ShipStart, like the tunnel's start.
constexpr double ShipArrivesMs = (5 - ShipStart) * ShipMsPerUnitBenchmark;
constexpr double ShipPassedMs = (9.75 - ShipStart) * ShipMsPerUnitBenchmark;
constexpr BenchStretch Ship[] = {{"the tunnel alone (T = 1 to 5)", ShipTunnelMs, ShipArrivesMs},
                                 {"the ship's first pass (T = 5 to 9.75)", ShipArrivesMs, ShipPassedMs}};

// Cubeshow's time counts from 0 on the timer, so no start offset is taken away.
constexpr double CubeshowBurstMs = 34.5 * CubeshowMsPerUnitBenchmark;
constexpr BenchStretch Cubeshow[] = {{"the flight (t < 34.5)", 0, CubeshowBurstMs},
                                     {"the burst", CubeshowBurstMs, Endless}};

// The phases hand over about 12.2 s and 20 s into the timer, on the first frame past their ends.
constexpr BenchStretch Water[] = {
    {"night", 0, 12200}, {"day", 12200, 20050}, {"sunset with the jet", 20050, Endless}};

// Fall's time also starts at 0, so both thresholds are plain multiples of its ms per unit.
constexpr double FallVeilEndMs = 4 * FallMsPerUnitBenchmark;
constexpr double FallFadeMs = 52 * FallMsPerUnitBenchmark;
constexpr BenchStretch Fall[] = {{"under the veil (t < 4)", 0, FallVeilEndMs},
                                 {"the push-in", FallVeilEndMs, FallFadeMs},
                                 {"the fade to black (t > 52)", FallFadeMs, Endless}};

// Sky's time is offset by SkyStart, the same way as Waver's.
constexpr double SkyNightMs = (1.5 - SkyStart) * SkyMsPerUnitBenchmark;
constexpr BenchStretch Sky[] = {{"dusk", 0, SkyNightMs}, {"night", SkyNightMs, Endless}};

// In scene order, INTRO to OUTRO.
constexpr std::span<const BenchStretch> Stretches[SceneCount] = {{}, Waver, Facescape, {}, Crypt, Ship,
                                                                   Cubeshow, Water, Fall, {}, Sky, {}};

}  // namespace

// k must be 0..11, since it indexes the table directly. Indices 0, 3, 9 and 11 give an empty span.
std::span<const BenchStretch> StretchesOfScene(int k) { return Stretches[k]; }
