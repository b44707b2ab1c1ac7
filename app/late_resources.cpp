#include "app/late_resources.h"

#include "app/audio_handles.h"
#include "app/program_state.h"
#include "scenes/facescape_map.h"

void LoadLateResources() {
  // ShipDisplayList = BuildShipList();   -- the ship's display list, kept for SHIP
  LoadFaceMap();                          // the face relief for FACESCAPE
  if (Settings.soundEffects) LoadEffectSamples();
}
