#pragma once
// The scenes' one source of random numbers: the classic 15-bit generator (seed 1, never reseeded), so every
// run on every platform draws the same numbers.

// 0..32767.
int Rand();
