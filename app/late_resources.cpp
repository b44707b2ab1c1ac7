#include "app/late_resources.h"

#include "app/audio_handles.h"
#include "app/program_state.h"
#include "scenes/ship_list.h"

void LoadLateResources() {
  ShipList = BuildShipList();
  // LoadFaceMap();                       -- the face relief for FACESCAPE
  if (Settings.soundEffects) LoadEffectSamples();
}
