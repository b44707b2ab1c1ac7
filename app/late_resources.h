#pragma once

// What the scenes need built or loaded before the first of them starts: run once, when the loading pack
// has been walked to its end.
void LoadLateResources();
