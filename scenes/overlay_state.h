#pragma once
// The GL state that some scenes leave behind and the benchmark overlay cannot draw with: what the overlay
// puts aside before it draws over their frames, and gives back after, for their next frame.

// Set by FACESCAPE from its Init until its camera's first cut turns the winding back: its front faces are
// clockwise meanwhile, and its hooks turn them counter-clockwise for the overlay and back after.
extern bool FrontFacePending;

void WaverOverlayPrepare();
void FacescapeOverlayPrepare();
void FacescapeOverlayRestore();
void ShipOverlayPrepare();
void ShipOverlayRestore();
void CubeshowOverlayPrepare();
void CubeshowOverlayRestore();
void WaterOverlayRestore();
void SkyOverlayRestore();
