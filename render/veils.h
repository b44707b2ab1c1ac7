#pragma once
// Whole-screen veils: flashes, fades to white and fades to black, drawn over whatever the frame holds.

// An untextured quad covering the whole screen (aspect up to 2:1 at the scenes' 45-degree field of view),
// drawn from the identity at z = -1 with the current colour and blending. Texturing and the depth test are
// off while it draws and as they were afterwards; the model-view matrix is left at z = -1.
void DrawScreenCover();

// Adds white: alpha 0 leaves the picture, 1 makes it white. Leaves blending at (SRC_ALPHA, ONE).
void DrawFlash(float alpha);

// Darkens: amount 0 leaves the picture, 1 makes it black. Leaves blending at (ZERO, ONE_MINUS_SRC_COLOR).
void DrawFadeToBlack(float amount);
