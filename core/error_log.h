#pragma once

// "errlog.txt" in the working directory: truncated at start-up and kept open for the whole run.
bool OpenErrorLog();
void CloseErrorLog();

// Appends "Error in scene <scene>: <description>" when OpenGL has an error pending.
void LogGLError(int scene);
