#pragma once
// The GL state that some scenes leave behind and the benchmark overlay cannot draw with: what the overlay
// puts aside before it draws over their frames, and gives back after, for their next frame.

void WaverOverlayPrepare();
void FacescapeOverlayPrepare();
void FacescapeOverlayRestore();
void ShipOverlayPrepare();
void ShipOverlayRestore();
void CubeshowOverlayPrepare();
void CubeshowOverlayRestore();
void WaterOverlayRestore();
void SkyOverlayRestore();
