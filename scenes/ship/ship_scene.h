#pragma once
// Private to the SHIP scene: what its files share. ship_motion.cpp holds the time line's arithmetic (kept
// apart from the GL calls so it can be checked on its own), ship_tunnel.cpp the tunnel, its lights and the
// cones, ship.cpp the set-up, clock, frame order, the ship's passes and the veils. No other scene includes
// this.

namespace ship_scene {

// What the time line moves from frame to frame. Each value keeps its last setting outside the stretch of
// time that sets it.
struct ShipMotion {
  float shipPitch = 0.0f;  // camera angles, applied times 5 (degrees)
  float shipYaw = 0.0f;
  float shipRoll = 0.0f;
  float travelSpeed = 0.0f;
  float travel = 0.0f;       // how far the flight has come: scrolls the walls, brings the lights nearer
  float tunnelShift = 0.0f;  // the tunnel sliding away at the end
  float fogLevel = 0.0f;     // 0 black fog .. 1 white fog; also lengthens the tunnel
};

// The scene time for `elapsedMs` of the scene clock since the scene's start.
float ShipTimeAt(double elapsedMs, bool benchmark);

// The camera moves of time T: the eased swings of pitch, yaw and roll, the fog's rise to white, the speed
// build-up and the tunnel's slide. Each move holds on its open interval only.
void ApplyCameraMoves(float T, ShipMotion& motion);

// The fog's white pulse of the opening (rising from 0 at T = -1 to 1 at T = 0, back to 0 at T = 1); from
// T = 1 on the level is left as it is.
void ApplyOpeningFog(float T, ShipMotion& motion);

// The speed's start between T = 1 and 2, then travel = (T - 1) x speed x 174: with the current speed, not
// summed over time, so a later rise of the speed moves everything ahead at once.
void AdvanceTravel(float T, ShipMotion& motion);

// The vertical field of view at T, when T lies in one of its two swells; false (and fov untouched)
// elsewhere, where the projection stays as the last swell left it.
bool FieldOfViewAt(float T, float& fov);

// The fog's density: thickening with the square of time after T = 16.5.
float FogDensityAt(float T);

// Between T = 4.75 and 6.75 the colour buffer is not cleared but darkened: what is left of the last
// picture (0 at the edges, 1 at T = 5.75, where the trails are longest).
bool LeavesTrails(float T);
float TrailKeep(float T);

// The light blocks and their glare crosses at T.
struct LightPulse {
  bool on;           // the rows are drawn (1 < T < 15)
  float blockAlpha;  // 0.25, up to 1 in the pulse of T = 3 .. 3.4
  bool glare;        // the glare crosses are drawn (from T = 2.625)
  float glareSize;
};
LightPulse LightsAt(float T);

// The ship's place in the camera's frame at T, for its two passes.
void ShipPathAt(float T, float out[3]);
// Its roll about its long axis (degrees).
float ShipSpinAt(float T);
// The ship is drawn while 5 < T < 9.75 or 12 < T < 14.1.
bool ShipInView(float T);

// One frame's view: the scene time, the moves, and what the tunnel is drawn with.
struct ShipView {
  float shipTime = -1.25f;  // T; drawn with by the next frame's clear until the clock is sampled
  ShipMotion motion;
  float scrollFactor = 1.0f;
  float tunnelLength = 60.0f;
  float fogColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // as last set: the tunnel's end takes its red
  // How far the walls' textures have scrolled.
  float ScrollOffset() const { return 0.1f * motion.travel * scrollFactor; }
};

enum ShipTexture { Star, Cl, Mtop, Text2, Metal, Rusty2, Mfloor1, ShipSkin, Sground, ShipTextureCount };
void BindShipTexture(ShipTexture texture);

// The tunnel half (ship_tunnel.cpp), in frame order.

// Identity, then the camera: a slow sway and the three angles of the view.
void ApplyShipCamera(const ShipView& view);
// The far end's square in the fog's colour, seen only in the opening and the last part.
void DrawTunnelEnd(const ShipView& view);
// Ceiling, floor and the four slanted wall panels: two segments of tunnelLength, one from T = 15 on.
void DrawTunnel(const ShipView& view);
// The three rows of light blocks with their glare crosses, streaming toward the camera with travel.
void DrawLights(const ShipView& view);
// The cone that opens in front of the camera in the opening, its base at this distance: just inside the
// near plane (0.1), so the base itself is never drawn.
constexpr float OpeningConeDistance = 0.0999f;
void DrawOpeningCone(float T);
// The two long cones around the camera at the end.
void DrawSpeedCones(const ShipView& view);

}  // namespace ship_scene
