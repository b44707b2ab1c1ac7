#pragma once
// The loading screen (LoadingInit and LoadingDraw) and the loading step that
// unpacks the loading pack one entry per frame while the screen animates.

constexpr int LoadingBarCount = 11;

// Init loads the screen's pictures and starts its tune (1 on success, 0 on failure); Draw draws one frame.
int LoadingInit();
void LoadingDraw();

// One step per frame on the loading screen, run before LoadingDraw: once the screen has been up for two
// seconds, unpacks (PackMode 0 and 1) or skips (2 and 3) the next entry of the loading pack and stamps its
// progress bar; after the last entry loads the late resources and stamps bar 10. False when the pack did
// not hold exactly 147 entries: the program then ends with "Error decompressing Data.pk1".
bool RunLoadingStep();

// The bar (0..9) that starts filling when `passed` of `total` entries have been walked.
int ProgressBarOfEntry(int passed, int total);

// Back to the state at program start (tests run several loading screens in one process).
void ResetLoadingScreen();
