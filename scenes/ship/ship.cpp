// SHIP: after a white fade-in the camera flies down an endless fogged tunnel lined with light blocks,
// swinging and rolling; a ship flies past twice, the first time leaving trails and flashing a ring while the
// field of view swells; at the end two long cones open around the camera, the fog turns white and thickens,
// and the picture fades to white. This file holds the set-up, the clock, the order of a frame, the ship's
// passes and the veils; the tunnel is in ship_tunnel.cpp, the time line's arithmetic in ship_motion.cpp.
#include <GL/gl.h>

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "render/quads.h"
#include "render/texture_coordinate_generation.h"
#include "render/texture_set.h"
#include "render/veils.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_timing.h"
#include "scenes/scenes.h"
#include "scenes/ship/ship_list.h"
#include "scenes/ship/ship_scene.h"

namespace ship_scene {

namespace {
TextureSet<ShipTextureCount> textures({{
    {"Data\\star.jpg"},
    {"Data\\cl.jpg"},
    {"Data\\mtop.jpg"},
    {"Data\\text2.jpg"},
    {"Data\\metal.jpg"},
    {"Data\\rusty2.jpg"},
    {"Data\\mfloor1.jpg"},
    {"Data\\ship.jpg"},
    {"Data\\sground.jpg"},
}});
}  // namespace

void BindShipTexture(ShipTexture texture) { textures.Bind(texture); }

}  // namespace ship_scene

namespace {

using namespace ship_scene;

constexpr double FarPlane = 90.0;

// The one-shot sounds, each played the first time its moment passes.
enum ShipSound { BlamSound, WooshSound, SweepSound, Woosh1Sound, ShipSoundCount };
constexpr EffectSampleIndex SoundSample[ShipSoundCount] = {FxBlamSample, WooshSample, SweepSample, Woosh1Sample};

ShipView view;
bool firstFrame = true;
bool shipStarted = false;
bool speedConesOn = false;
bool soundPending[ShipSoundCount] = {};
// False until Init has run: a Draw before it hands over at once. A picture that cannot be had is drawn
// as the checker; the scene plays on.
bool ready = false;

void PlayOnce(ShipSound sound) {
  if (!soundPending[sound]) return;
  soundPending[sound] = false;
  Audio.PlaySample(EffectSample[SoundSample[sound]]);
}

// Keeps k of the last picture (0 black, 1 all of it).
void DarkenScreen(float k) {
  glEnable(GL_BLEND);
  DrawFadeToBlack(1 - k);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_TEXTURE_2D);
}

// White added over the picture: the opening's fade-in and the closing fade.
void DrawWhiteVeil(float alpha) {
  glEnable(GL_BLEND);
  DrawFlash(alpha);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
}

// With the T of the previous frame: while the ship's first pass leaves trails the last picture is only
// darkened.
void ClearFrame() {
  if (LeavesTrails(view.shipTime)) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DarkenScreen(TrailKeep(view.shipTime));
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void SetFog(float T) {
  ApplyOpeningFog(T, view.motion);
  const float level = view.motion.fogLevel;
  view.fogColour[0] = view.fogColour[1] = view.fogColour[2] = level;
  view.fogColour[3] = 1.0f;
  glFogfv(GL_FOG_COLOR, view.fogColour);
  if (T > 16.5f) glFogf(GL_FOG_DENSITY, FogDensityAt(T));
}

// The tunnel flight of one frame, once the opening's white has gone.
void DrawFlight() {
  const float T = view.shipTime;
  DrawTunnelEnd(view);
  view.tunnelLength = 30 * view.motion.fogLevel + 30;
  if (T <= -1) return;

  if (LeavesTrails(T)) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  // The tunnel is placed with the angles of the frame before; this frame's moves show from the ship on.
  ApplyShipCamera(view);
  ApplyCameraMoves(T, view.motion);
  if (T > 15 && !speedConesOn) {
    speedConesOn = true;
    PlayOnce(BlamSound);
  }
  DrawTunnel(view);
  DrawLights(view);
  SetFog(T);
  // Only while it has a height: at T = 0 the cone would be flat (its sides' normals undefined) and before
  // that it points back through the camera, all of it nearer than the near plane.
  if (0 < T && T < 1) DrawOpeningCone(T);
  if (speedConesOn) DrawSpeedCones(view);
}

void DrawShipPass() {
  const float T = view.shipTime;
  const float yaw = view.motion.shipYaw;
  if (T > 6.5f) PlayOnce(WooshSound);
  if (T > 12.4f) PlayOnce(Woosh1Sound);

  ApplyShipCamera(view);
  float at[3];
  ShipPathAt(T, at);
  glTranslatef(at[0], at[1], at[2]);
  glPushMatrix();
  glRotatef(ShipSpinAt(T), 0.0f, 0.0f, 1.0f);
  glDisable(GL_BLEND);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  TextureCoordinateGenerationOn();
  BindShipTexture(ShipSkin);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glScalef(1.5f, 1.5f, 1.5f);
  glCallList(ShipList);
  glPopMatrix();

  TextureCoordinateGenerationOff();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  BindShipTexture(Star);
  glTranslatef(0.0f, 0.0f, 0.5f);
  // While it comes toward the camera the ship hides its own glow; later the glow shines over it.
  if (T < 7.7f) glEnable(GL_DEPTH_TEST);
  glRotatef(-5 * yaw, 0.0f, 1.0f, 0.0f);

  if (T > 8.6f) {
    PlayOnce(SweepSound);
    BindShipTexture(Sground);
    glColor4f(1.0f, 1.0f, 1.0f, T >= 13 ? 0.5f - 0.55f * (T - 13) : 0.5f);
    // The ring bursts open over a tenth of a time unit, then turns.
    const bool open = T >= 8.7f;
    DrawQuad(open ? 2.0f : (T - 8.6f) * 20);
    glRotatef(100 * T, 0.0f, 0.0f, 1.0f);
    DrawQuad(open ? 5.0f : (T - 8.6f) * 50);
  }

  glTranslatef(0.0f, 0.0f, 0.05f);
  glColor4f(1.0f, 1.0f, 1.0f, T >= 13 ? 1 - 1.1f * (T - 13) : 1.0f);
  BindShipTexture(Star);
  DrawQuad(1.0f);
}

void EndShip() {
  EndScene();
  ShipRelease();
}

}  // namespace

int ShipInit() {
  ready = false;
  view = ShipView{};
  firstFrame = true;
  shipStarted = false;
  speedConesOn = false;
  for (bool& pending : soundPending) pending = true;

  SetScenePerspective(FarPlane);
  textures.LoadAll();

  SetCommonSceneState();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_START, 15.0f);
  glFogf(GL_FOG_END, 25.0f);
  glFogf(GL_FOG_DENSITY, 0.075f);
  glFogfv(GL_FOG_COLOR, view.fogColour);
  glEnable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  BindShipTexture(Star);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);

  ready = true;
  return 1;
}

void ShipDraw() {
  ClearFrame();
  if (!BeginSceneFrame(firstFrame, ready, ContinueSceneClock, EndShip)) return;
  view.shipTime = ShipTimeAt(SceneElapsedMs(), Settings.benchmark);
  const float T = view.shipTime;

  if (shipStarted) {
    DrawFlight();
  } else if (T >= -1.25f) {
    // The frame in which the white has gone shows the cleared screen only.
    shipStarted = true;
  } else {
    DrawWhiteVeil(-2 * (T + 1.25f));
  }

  float fov = 0.0f;
  if (FieldOfViewAt(T, fov)) SetSceneProjection(fov, FarPlane);
  if (ShipInView(T)) DrawShipPass();
  AdvanceTravel(T, view.motion);
  if (T > 16.75f) DrawWhiteVeil(4 * (T - 16.75f));
  if (T > SceneTiming::ShipEnd) EndShip();
}

// Frees what the scene made: its nine pictures (the ship's list belongs to the program). Safe any number
// of times, also before Init.
void ShipRelease() {
  textures.DeleteAll();
  ready = false;
}
