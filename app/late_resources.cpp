#include "app/late_resources.h"

#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "scenes/facescape_map.h"
#include "scenes/ship_list.h"

void LoadLateResources() {
  ShipList = BuildShipList();
  LoadFaceMap();
  if (Settings.soundEffects) LoadEffectSamples();
}
