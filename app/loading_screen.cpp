/*
 * Runs the loading screen. LoadingInit starts the song muted, uploads the screen's pictures and
 * sets the render state. Each frame, RunLoadingStep then LoadingDraw run. Once the bars have faded
 * in over two seconds, each step extracts one entry of the loading pack and stamps a progress bar.
 * After the last entry, the late resources load and the final bar is stamped. When that bar is
 * full, a 1.5 s fade to black and a volume fade-out end the screen by advancing SceneState. All
 * timing comes from LoadingClockMs.
 */
#include "app/loading_screen.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/late_resources.h"
#include "app/pack_extraction.h"
#include "audio/audio_handles.h"
#include "core/frame_timer.h"
#include "core/program_state.h"
#include "pack/pack.h"
#include "render/bmp_reader.h"
#include "render/rgb_texture.h"
#include "render/quads.h"
#include "render/texture_slot.h"
#include "render/veils.h"

namespace {

// Bars 0 to 9 track the pack entries; bar 10 is reserved for the late resources.
constexpr int LateResourcesBar = LoadingBarCount - 1;
constexpr const char* LoadingSongFile = "data/init.xm";

// Bar i starts filling at stamp i, in ms of the loading-screen clock.
int progressStamp[LoadingBarCount];
// A bar's fill grows only after its stamp is set.
bool progressStampSet[LoadingBarCount];
// Fill goes from 0 to 1 over the first second after a bar's stamp. Appear is the bar's fade-in
// alpha.
float fill[LoadingBarCount];
float appear[LoadingBarCount];

bool firstFrame = true;
// Holds back extraction in RunLoadingStep until the fade-in phase is over.
bool extractionReady = false;
bool appearPhaseOver = false;
bool closingFadeStarted = false;
int fadeStart = 0;
// Cleared once the late resources are loaded, so they load exactly once.
bool loadingStillRunning = true;

// The loading step's walk through the loading pack.
bool walkStarted = false;
const ArchiveEntry* currentEntry = nullptr;
int entriesPassed = 0;

enum { LoadingPicture, ButtonPicture, LoadingShadowPicture, PictureCount };
const char* const PictureFile[PictureCount] = {"data\\loading.bmp", "data\\btn.bmp", "data\\loadings.bmp"};
GLuint pictureTexture[PictureCount];
TextureSlot logoSlot;

// Demo mode: the song's own time; benchmark mode (no audio): GlobalTimer.
int LoadingClockMs() {
  // GlobalTimer is restarted on the first drawn frame, so both clocks count from that frame.
  if (Settings.benchmark) return int(GlobalTimer.ElapsedMs());
  return Audio.SongTimeMs(LoadingSong);
}

void StampBar(int bar) {
  // Several entries map to the same bar, so only the first stamp counts; later calls leave it
  // alone.
  if (!progressStampSet[bar]) progressStamp[bar] = LoadingClockMs();
  progressStampSet[bar] = true;
}

// Darkens the whole screen by `amount` (0 clear, 1 black).
void DrawDarkening(float amount) {
  DrawFadeToBlack(amount);
  // Puts back the additive blending that the rest of the screen draws with.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

bool LoadPictures() {
  RgbImage* picture[PictureCount] = {};
  for (int i = 0; i < PictureCount; ++i) {
    picture[i] = LoadBmpImage(PictureFile[i]);
    if (!picture[i]) {
      // Frees the images loaded so far; no textures exist yet at this point.
      for (int j = 0; j < i; ++j) FreeRgbImage(picture[j]);
      return false;
    }
  }
  glGenTextures(PictureCount, pictureTexture);
  for (int i = 0; i < PictureCount; ++i) {
    // Each image is freed right after its upload; only the GL textures are kept.
    UploadLinearRgbTexture(pictureTexture[i], *picture[i]);
    FreeRgbImage(picture[i]);
  }
  return true;
}

void DrawLogoAndTitle() {
  glPushMatrix();
  glTranslatef(0.15f, 0.05f, 0.0f);
  logoSlot.Bind();
  glScalef(1.0f, -2.0f, 1.0f);
  DrawQuadTransposed(2.0f);
  glPopMatrix();

  glTranslatef(-1.0f, 0.0f, 0.0f);
  glPushMatrix();
  glBindTexture(GL_TEXTURE_2D, pictureTexture[LoadingShadowPicture]);
  glScalef(2.0f, -4.0f, 1.0f);
  // The shadow scales the destination by one minus its colour, darkening what lies behind the
  // title. Additive blending then adds the picture on top.
  glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
  DrawQuadTransposed(1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glScalef(0.5f, 1.0f, 1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBindTexture(GL_TEXTURE_2D, pictureTexture[LoadingPicture]);
  DrawQuadTransposed(1.0f);
  glPopMatrix();
}

void DrawBars(int t) {
  glBindTexture(GL_TEXTURE_2D, pictureTexture[ButtonPicture]);
  glScalef(0.175f, -0.175f, 1.0f);
  glTranslatef(-0.975f, -8.95f, 0.0f);
  for (int i = 0; i < LoadingBarCount; ++i) {
    glPushMatrix();
    glTranslatef(0.0f, 1.79f * float(i), 0.0f);
    // Stamped at 3000 ms and drawn at 3500 ms gives a fill of 0.5. The fill is capped at 1. The
    // tint moves from (1, 0.375, 0.25) to (0.25, 0.375, 0.75).
    if (progressStampSet[i]) fill[i] = float(t - progressStamp[i]) / 1000.0f;
    if (fill[i] > 1.0f) fill[i] = 1.0f;
    glColor4f(1.0f - 0.75f * fill[i], 0.375f, 0.5f * fill[i] + 0.25f, appear[i] - 0.25f * fill[i]);
    DrawQuadTransposed(1.0f);
    glColor4f(1.0f, 1.0f, 1.0f, appear[i]);
    DrawQuadTransposed(1.0f);
    glPopMatrix();
  }
}

// Bars fade in one after the other, 0.1 s apart, each over 1 s; after 2 s unpacking may begin.
void AdvanceAppearance(int t) {
  // From 2 s on, appearance stops updating and extraction is allowed. Every later call returns
  // here.
  if (t >= 2000) {
    extractionReady = true;
    appearPhaseOver = true;
    return;
  }
  // Bar i starts at 100·i ms and would reach 1 at 1000 + 100·i ms; bar 3, for example, fades in
  // from 300 ms to 1300 ms.
  for (int i = 0; i < LoadingBarCount; ++i)
    if (t - 100 * i > 0 && appear[i] < 1.0f) appear[i] = float(t - 100 * i) / 1000.0f;
}

void EndLoadingSong() {
  Audio.StopSong(LoadingSong);
  Audio.FreeSong(LoadingSong);
  // The cleared handle marks that the song is gone.
  LoadingSong = {};
}

}  // namespace

// With 147 entries, 16 passed gives int(0.98) = 0 and 17 gives 1; passing all 147 gives 9.
int ProgressBarOfEntry(int passed, int total) {
  float fraction = float(passed) / float(total);
  return int(9.0f * fraction);
}

bool RunLoadingStep() {
  // The walk starts on the first call, from the listing ListLoadingPack made.
  if (!walkStarted) {
    currentEntry = LoadingPackListing.first;
    walkStarted = true;
  }
  // One entry per call. PackModes 2 and 3 still walk and count every entry but extract nothing.
  if (currentEntry && extractionReady) {
    if (Settings.packMode == 0 || Settings.packMode == 1) ExtractEntryIntoData(*currentEntry, LoadingPackFile);
    currentEntry = currentEntry->next;
    ++entriesPassed;
    StampBar(ProgressBarOfEntry(entriesPassed, LoadingPackListing.count));
  }
  if (!currentEntry && loadingStillRunning) {
    // The count checked is the number of entries walked, so a wrong-sized pack fails only after
    // the whole walk.
    if (entriesPassed != LoadingPackEntryCount) return false;
    LoadLateResources();
    StampBar(LateResourcesBar);
    // Later calls find both conditions false and just return true.
    loadingStillRunning = false;
  }
  return true;
}

int LoadingInit() {
  if (!Settings.benchmark) {
    LoadingSong = Audio.LoadSong(LoadingSongFile);
    // Starts silent; LoadingDraw raises the volume over the first second.
    Audio.SetSongVolume(LoadingSong, 0);
  }
  firstFrame = true;
  closingFadeStarted = false;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, double(Settings.width) / double(Settings.height), 0.1, 150.0);
  glMatrixMode(GL_MODELVIEW);

  // Returns 0 before any of the render state below is set.
  if (!LoadPictures()) return 0;
  logoSlot.Load("data\\logocol.jpg");

  glShadeModel(GL_FLAT);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);

  // The bars start empty and invisible on every init.
  for (int i = 0; i < LoadingBarCount; ++i) {
    progressStampSet[i] = false;
    fill[i] = 0.0f;
    appear[i] = 0.0f;
  }
  return 1;
}

void LoadingDraw() {
  // The clock and the song start at the first drawn frame, not at init.
  if (firstFrame) {
    firstFrame = false;
    if (Settings.benchmark)
      GlobalTimer.Restart();
    else
      Audio.PlaySong(LoadingSong);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glLoadIdentity();
  glTranslatef(0.0f, 0.1f, -5.0f);
  glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
  DrawLogoAndTitle();
  int t = LoadingClockMs();
  DrawBars(t);
  AdvanceAppearance(t);

  // Bar 10 fills one second after the late resources are stamped. The fade waits for that and for
  // the appearance phase to be over.
  if (fill[LateResourcesBar] >= 1.0f && appearPhaseOver) {
    if (!closingFadeStarted) {
      closingFadeStarted = true;
      fadeStart = t;
    }
    // The darkness a rises from 0 to 1 over 1500 ms while the volume falls from 128 to 0. At a >
    // 1.1, 1650 ms in, the song is freed and SceneState moves on.
    float a = float(t - fadeStart) / 1500.0f;
    DrawDarkening(a);
    if (!Settings.benchmark) Audio.SetSongVolume(LoadingSong, 128 - int(128.0f * a));
    if (a > 1.1f) {
      if (!Settings.benchmark) EndLoadingSong();
      ++SceneState;
    }
  }
  // An opening fade from black over the first second; at t = 250 ms, a = 0.75 and the volume is
  // 32.
  if (!appearPhaseOver && t < 1000) {
    float a = 1.0f - float(t) / 1000.0f;
    DrawDarkening(a);
    if (!Settings.benchmark) Audio.SetSongVolume(LoadingSong, int((1.0f - a) * 128.0f));
  }
}

// Puts every file-scope flag, counter and bar back to its starting value.
void ResetLoadingScreen() {
  for (int i = 0; i < LoadingBarCount; ++i) {
    progressStampSet[i] = false;
    fill[i] = 0.0f;
    appear[i] = 0.0f;
  }
  firstFrame = true;
  extractionReady = appearPhaseOver = closingFadeStarted = false;
  fadeStart = 0;
  loadingStillRunning = true;
  walkStarted = false;
  currentEntry = nullptr;
  entriesPassed = 0;
}
