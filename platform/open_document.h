#pragma once

// Opens a file with the desktop's preferred program (xdg-open) and returns at once, without waiting.
// False when the opener could not be started.
bool OpenDocument(const char* path);
