#include "support/autopilot.h"

#include <cmath>

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/eggs.h"
#include "actors/frankenstein.h"
#include "actors/rules.h"
#include "actors/skull.h"
#include "actors/wall.h"
#include "game/state.h"
#include "support/scenario.h"

bool target_box(HitBox& box) {
    // The egg's weak spot: its left fifth, the middle half of its height, once it is in place.
    for (int i = 0; i < KILLEREI_SLOTS; ++i) {
        if (killereiaktiv[i] && killereipositionwahr[i]) {
            box = {killereix[i], killereiy[i] + float(killereih / 4), killereiw / 5,
                   2 * (killereih / 4)};
            return true;
        }
    }
    // Frankenstein takes hits once faded in, and not in his death run.
    if (frankenaktiv && frankenindex > 254 && frankenindex < 500) {
        box = {frankenx + 10, frankeny + 45, 25, 50};
        return true;
    }
    if (schaedelaktiv) {
        box = {schaedelx + 20, schaedely + 30, 20, 20};
        return true;
    }
    for (int i = 0; i < DRACHEN_SLOTS; ++i) {
        if (drachenaktiv[i]) {
            box = {drachex5[i], drachey5[i], drachenteil1w, drachenteil1h};
            return true;
        }
    }
    if (dragonaktiv && dragonindex > 0 && dragonindex < 90) {
        box = {dragonx + 40, dragony + 90, 25, 30};
        return true;
    }
    for (int i = 0; i < MAUER_SLOTS; ++i) {
        if (mauergegneraktiv[i]) {
            box = {mauergegnerx[i], mauergegnery[i], mauergegnerw, mauergegnerh};
            return true;
        }
    }
    return false;
}

void hold_key(SDLKey key, bool want) {
    bool held = false;
    switch (key) {
        case SDLK_UP: held = hoch; break;
        case SDLK_DOWN: held = runter; break;
        case SDLK_LEFT: held = links; break;
        case SDLK_RIGHT: held = rechts; break;
        default: held = feuer; break;
    }
    if (held != want) push_input(key, want);
}

void steer_point(double px, double py, double tx, double ty) {
    hold_key(SDLK_UP, py - ty >= 2.5);
    hold_key(SDLK_DOWN, ty - py >= 2.5);
    hold_key(SDLK_LEFT, px - tx >= 2.5);
    hold_key(SDLK_RIGHT, tx - px >= 2.5);
}

void release_arrows() {
    hold_key(SDLK_UP, false);
    hold_key(SDLK_DOWN, false);
    hold_key(SDLK_LEFT, false);
    hold_key(SDLK_RIGHT, false);
}

void steer_ship(long tick) {
    const double gunx = xpos + mitteschiffx;
    const double guny = ypos + mitteschiffy;
    HitBox box;
    if (target_box(box)) {
        // Level with the middle of the box, 60 pixels short of its left edge (or as far left
        // as the field allows).
        double tx = box.left - 60;
        if (tx < mitteschiffx) tx = mitteschiffx;
        steer_point(gunx, guny, tx, box.top + box.h / 2.0);
        return;
    }
    // Patrol: up and down the field near the left edge, 4 pixels of height per frame.
    const long period = 2 * 180;
    const long phase = (tick * 4) % period;
    const double ty = 50 + (phase < 180 ? phase : period - phase);
    steer_point(gunx, guny, 40, ty);
}

bool pointer_in(double left, double top, double w, double h) {
    return left < xpos && xpos < left + w && top < ypos && ypos < top + h;
}
