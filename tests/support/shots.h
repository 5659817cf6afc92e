// Puts a live player shot with its point at (sx, sy) into a slot.
#pragma once

#include "actors/playershots.h"

inline void place_shot(int slot, float sx, float sy) {
    schussaktiv[slot] = true;
    schussx[slot] = sx;
    schussy[slot] = sy;
}
