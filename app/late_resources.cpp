/*
 * Builds the ship list and the face map, and loads the effect samples only when sound effects are
 * on.
 */
#include "app/late_resources.h"

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "scenes/facescape/facescape_map.h"
#include "scenes/ship/ship_list.h"

void LoadLateResources() {
  ShipList = BuildShipList();
  LoadFaceMap();
  if (Settings.soundEffects) LoadEffectSamples();
}
