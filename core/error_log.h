#pragma once
#include <string>

// "errlog.txt" in the working directory: truncated at start-up and kept open for the whole run.
bool OpenErrorLog();
void CloseErrorLog();

// Appends one line. When the log is not open (a tool, or before start-up opened it) the line is appended to
// "errlog.txt" if that can be written.
void LogErrorLine(const std::string& line);

// Appends "Error in scene <scene>: <description>" when OpenGL has an error pending.
void LogGLError(int scene);
