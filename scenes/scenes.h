#pragma once
// The scene contract: Init loads and sets up (1 on success, 0 on failure; the sequencer ignores it), Draw
// renders one frame from the scene clock into the back buffer without swapping and adds 1 to SceneState
// when the time line has run out, Release deletes the scene's textures and may be called any number of times.

int IntroInit();
void IntroDraw();
void IntroRelease();

int WaverInit();
void WaverDraw();
void WaverRelease();

int FacescapeInit();
void FacescapeDraw();
void FacescapeRelease();

int LogoInit();
void LogoDraw();
void LogoRelease();

int CryptInit();
void CryptDraw();
void CryptRelease();

int ShipInit();
void ShipDraw();
void ShipRelease();

int CubeshowInit();
void CubeshowDraw();
void CubeshowRelease();

int WaterInit();
void WaterDraw();
void WaterRelease();

int FallInit();
void FallDraw();
void FallRelease();

int LasershowInit();
void LasershowDraw();
void LasershowRelease();

int SkyInit();
void SkyDraw();
void SkyRelease();

int OutroInit();
void OutroDraw();
void OutroRelease();
