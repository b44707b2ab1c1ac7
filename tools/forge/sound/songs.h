#pragma once
// The seven songs. Each is written against the time lines of the scenes that play on it, and each is long
// enough for all of them plus a margin.
#include "tools/forge/sound/score.h"

Score IntroSong();     // INTRO, WAVER, FACESCAPE, faded out by LOGO
Score IngameSong();    // CRYPT, SHIP
Score TrpintspSong();  // CUBESHOW, WATER
Score FallSong();
Score LasershoSong();
Score EndcredSong();  // SKY, the credits
Score OutroSong();

// Song length: what the scenes need plus the margin, rounded up to whole seconds.
double SongSeconds(double needMs);
