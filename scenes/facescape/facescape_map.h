#pragma once

// Reads "data\face.map" into FACESCAPE's relief and compiles the relief's solid display list. Run once while
// loading, before any scene starts (the GL context must exist); the relief then lives until exit.
void LoadFaceMap();
