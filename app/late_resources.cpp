#include "app/late_resources.h"

<<<<<<< HEAD
#include "audio/audio_handles.h"
#include "core/program_state.h"
=======
#include "audio/audio_handles.h"
#include "core/program_state.h"
#include "scenes/ship_list.h"
>>>>>>> ship

void LoadLateResources() {
  ShipList = BuildShipList();
  // LoadFaceMap();                       -- the face relief for FACESCAPE
  if (Settings.soundEffects) LoadEffectSamples();
}
