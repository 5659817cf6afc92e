// A simple pilot for the scenario tests: it reads where the current boss, egg or wall can
// be hit and steers the ship (or the pointer of a screen) with pushed arrow keys, as a
// player at the keyboard would. It never changes the game's state itself.
#pragma once

#include "SDL.h"

// A box that takes the player's shots, in screen pixels.
struct HitBox {
    float left, top;
    int w, h;
};

// The box the gun should line up with now: a killer egg's weak spot, Frankenstein's body,
// the skull's face, a crystal chain's tip, a wall block or the dragon's belly (the first
// of these that can be hit). False when none is up.
bool target_box(HitBox& box);

// Holds or lets go of one key so that it is held exactly when `want` (pushes only changes;
// the input flags tell what is held).
void hold_key(SDLKey key, bool want);

// Holds the arrows that move a point at (px, py) towards (tx, ty) in 5-pixel steps; lets
// go of an axis once the point is within half a step.
void steer_point(double px, double py, double tx, double ty);

// Steers the ship so its gun point lines up with the box from the left, some way off;
// without a box it patrols up and down over the field (tick: a running frame number).
void steer_ship(long tick);

// Lets go of every arrow key.
void release_arrows();

// The pointer is strictly inside the box (left, top, w, h), as the buttons test it.
bool pointer_in(double left, double top, double w, double h);
