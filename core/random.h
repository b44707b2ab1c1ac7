#pragma once

// The program-wide pseudo-random numbers of the scenes: the classic 15-bit linear congruential generator,
// seeded with 1 and never reseeded, so every run on every platform draws the same sequence.
constexpr int RandMax = 0x7fff;

// The next number, 0..RandMax.
int Rand();

// One of the thousand values 0, step, 2 step, ... 999 step, from Rand() % 1000: with the default step a
// number in [0, 1).
float RandomUnit(float step = 0.001f);
