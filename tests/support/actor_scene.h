// Small helpers that set up a scene for the actor tests: the pieces every family's test
// places the same way.
#pragma once

#include <cstdlib>

#include "actors/playershots.h"
#include "game/state.h"

// How many slots of a pool are live.
template <int N>
int count_active(const bool (&aktiv)[N]) {
    int n = 0;
    for (bool a : aktiv) n += a;
    return n;
}

// A live player shot with its point at (x, y).
inline void shot_at(int slot, float x, float y) {
    schussaktiv[slot] = true;
    schussx[slot] = x;
    schussy[slot] = y;
}

// The front shield up with its corner at (x, y).
inline void shield_at(float x, float y) {
    schildaktiv = true;
    schildx = x;
    schildy = y;
}

// The ship parked in the bottom-left corner, away from the tests' actors.
inline void ship_away() {
    xpos = 0;
    ypos = 220;
}

// The first n numbers rand() gives after srand(seed); leaves rand() seeded with seed again.
template <int N>
void rand_draws(unsigned seed, int (&draws)[N]) {
    srand(seed);
    for (int& d : draws) d = rand();
    srand(seed);
}
