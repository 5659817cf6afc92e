// Small helpers for actor tests: place a player shot, count a pool's live slots.
#pragma once

#include "actors/playershots.h"

// A live player shot with its point at (sx, sy) in the given slot.
inline void setzeschuss(int slot, float sx, float sy) {
    schussx[slot] = sx;
    schussy[slot] = sy;
    schussaktiv[slot] = true;
}

// Number of set flags in a pool's active array.
template <int N>
int zaehleaktiv(const bool (&aktiv)[N]) {
    int n = 0;
    for (bool a : aktiv) n += a;
    return n;
}
