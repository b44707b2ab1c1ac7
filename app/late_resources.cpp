#include "app/late_resources.h"

#include "audio/audio_handles.h"
#include "core/program_state.h"

void LoadLateResources() {
  // ShipDisplayList = BuildShipList();   -- the ship's display list, kept for SHIP
  // LoadFaceMap();                       -- the face relief for FACESCAPE
  if (Settings.soundEffects) LoadEffectSamples();
}
