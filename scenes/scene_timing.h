#pragma once
// How each scene turns its demo-mode clock (the music stream's position in ms, minus the offset it measures
// from) into its time line, and where that time line ends; beside each, the benchmark-mode divisor that
// GlobalTimer's ms take instead (most scenes run faster when benchmarking). The scenes use these constants for their
// clocks, and the content generator sizes each song from them, so a song can never be shorter than the scenes that run
// on it.

namespace SceneTiming {

// INTRO: t = ms / 50000; ends once t > 0.92 + 1/75 (the white flash has risen).
inline constexpr double IntroMsPerUnit = 50000.0;
inline constexpr double IntroMsPerUnitBenchmark = 20000.0;
inline constexpr double IntroEnd = 0.92 + 1.0 / 75.0;
inline constexpr double IntroFlashStart = 0.92;
inline constexpr double IntroBeamsStart = 0.8;

// WAVER: t = (ms - offset) / 490 + 2; ends once t > 96.
inline constexpr double WaverMsPerUnit = 490.0;
inline constexpr double WaverMsPerUnitBenchmark = 250.0;
inline constexpr double WaverStart = 2.0;
inline constexpr double WaverEnd = 96.0;

// FACESCAPE: the offset is raised by 1250 ms on the first frame, then T = d / 870 - 10.2 up to T = 5.5,
// (d - 13659) / 745 + 5.5 up to T = 37 and (d - 37126.5) / 680 + 37 after; ends once T > 110.
inline constexpr double FacescapeOffsetShiftMs = 1250.0;
inline constexpr double FacescapeStart = -10.2;
// Benchmark mode: one stretch, T = d / 400 - 10.2.
inline constexpr double FacescapeMsPerUnitBenchmark = 400.0;
inline constexpr double FacescapeMsPerUnit1 = 870.0;
inline constexpr double FacescapeBreak1 = 5.5;
inline constexpr double FacescapeBreak1Ms = 13659.0;
inline constexpr double FacescapeMsPerUnit2 = 745.0;
inline constexpr double FacescapeBreak2 = 37.0;
inline constexpr double FacescapeBreak2Ms = 13659.0 + 23467.5;
inline constexpr double FacescapeMsPerUnit3 = 680.0;
inline constexpr double FacescapeEnd = 110.0;

// LOGO counts frames, not time: 400 frames (it ends on frame 401), each followed by a 20 ms pause (none in
// benchmark mode).
inline constexpr int LogoFrames = 400;
inline constexpr double LogoFramePauseMs = 20.0;

// CRYPT: T = (ms - offset) * 0.0015; ends once T > 143.
inline constexpr double CryptUnitsPerMs = 0.0015;
inline constexpr double CryptUnitsPerMsBenchmark = 0.004;
inline constexpr double CryptEnd = 143.0;

// SHIP: T = (ms - offset) / 3300 - 2; ends once T > 17.
inline constexpr double ShipMsPerUnit = 3300.0;
inline constexpr double ShipMsPerUnitBenchmark = 1650.0;
inline constexpr double ShipStart = -2.0;
inline constexpr double ShipEnd = 17.0;

// CUBESHOW: t = ms / 1500; the camera progress u = (t - 1.4) / 1.24 after t = 1.4; ends once u > 33.
inline constexpr double CubeshowMsPerUnit = 1500.0;
inline constexpr double CubeshowMsPerUnitBenchmark = 750.0;
inline constexpr double CubeshowFlightStart = 1.4;
inline constexpr double CubeshowUnitsPerProgress = 1.24;
inline constexpr double CubeshowEndProgress = 33.0;

// WATER: three phases, each with t = (ms - phase offset) / 2500 - 0.3; phase 0 hands over once t > 9.45,
// phase 1 once t > 5.95, and phase 2 ends the scene once t > 5.
inline constexpr double WaterMsPerUnit = 2500.0;
inline constexpr double WaterMsPerUnitBenchmark = 1250.0;  // the clock runs at twice the timer's ms
inline constexpr double WaterStart = -0.3;
inline constexpr double WaterPhaseEnd[3] = {9.45, 5.95, 5.0};

// FALL: t = (ms - offset) / 950; ends once t > 60.
inline constexpr double FallMsPerUnit = 950.0;
inline constexpr double FallMsPerUnitBenchmark = 475.0;
inline constexpr double FallEnd = 60.0;

// LASERSHOW: T = (ms - offset) / 500; ends once T > 108.
inline constexpr double LasershowMsPerUnit = 500.0;
inline constexpr double LasershowMsPerUnitBenchmark = 250.0;  // the clock runs at twice the timer's ms
inline constexpr double LasershowEnd = 108.0;

// SKY: t = (ms - offset) / 45000 - 0.075; ends once t > 4.75.
inline constexpr double SkyMsPerUnit = 45000.0;
inline constexpr double SkyMsPerUnitBenchmark = 15000.0;
inline constexpr double SkyStart = -0.075;
inline constexpr double SkyEnd = 4.75;

// OUTRO: t = (ms - offset) / 5000 - 1; ends once t > 7.25, after which the demo holds black for 4 s.
inline constexpr double OutroMsPerUnit = 5000.0;
inline constexpr double OutroMsPerUnitBenchmark = 2500.0;  // and no hold at the end
inline constexpr double OutroStart = -1.0;
inline constexpr double OutroEnd = 7.25;
inline constexpr double OutroHoldMs = 4000.0;

// Demo-mode length of each time line in ms of its music stream.
inline constexpr double IntroLengthMs = IntroEnd * IntroMsPerUnit;
inline constexpr double WaverLengthMs = (WaverEnd - WaverStart) * WaverMsPerUnit;
inline constexpr double FacescapeLengthMs =
    FacescapeOffsetShiftMs + FacescapeBreak2Ms + (FacescapeEnd - FacescapeBreak2) * FacescapeMsPerUnit3;
inline constexpr double LogoLengthMs = (LogoFrames + 1) * LogoFramePauseMs;  // at least; frames take time too
inline constexpr double CryptLengthMs = CryptEnd / CryptUnitsPerMs;
inline constexpr double ShipLengthMs = (ShipEnd - ShipStart) * ShipMsPerUnit;
inline constexpr double CubeshowLengthMs =
    (CubeshowFlightStart + CubeshowEndProgress * CubeshowUnitsPerProgress) * CubeshowMsPerUnit;
inline constexpr double WaterLengthMs =
    (WaterPhaseEnd[0] + WaterPhaseEnd[1] + WaterPhaseEnd[2] - 3 * WaterStart) * WaterMsPerUnit;
inline constexpr double FallLengthMs = FallEnd * FallMsPerUnit;
inline constexpr double LasershowLengthMs = LasershowEnd * LasershowMsPerUnit;
inline constexpr double SkyLengthMs = (SkyEnd - SkyStart) * SkyMsPerUnit;
inline constexpr double OutroLengthMs = (OutroEnd - OutroStart) * OutroMsPerUnit + OutroHoldMs;

// Each song carries the scenes that play on it one after the other (a later scene measures from the
// position at which the earlier one ended).
inline constexpr double IntroSongNeedMs = IntroLengthMs + WaverLengthMs + FacescapeLengthMs + LogoLengthMs;
inline constexpr double IngameSongNeedMs = CryptLengthMs + ShipLengthMs;
inline constexpr double TrpintspSongNeedMs = CubeshowLengthMs + WaterLengthMs;
inline constexpr double FallSongNeedMs = FallLengthMs;
inline constexpr double LasershoSongNeedMs = LasershowLengthMs;
inline constexpr double EndcredSongNeedMs = SkyLengthMs;
inline constexpr double OutroSongNeedMs = OutroLengthMs;

// Every song runs at least this much beyond its scenes' needs, for slow machines and frame lag.
inline constexpr double SongMarginMs = 10000.0;

}  // namespace SceneTiming
