#pragma once

// ALSA writes its own diagnostics to standard error when it finds no sound card (a dozen lines per try).
// The audio component reports the fallback to the silent driver in one line itself, so ALSA's chatter is
// sent nowhere. Does nothing where ALSA is not installed.
void SilenceAlsaDiagnostics();
