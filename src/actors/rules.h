// What every actor family shares: sprite sizes, the free-slot search, the three collision
// tests, the boxes of the ship and the front shield, ship damage, shield cost, player-shot
// hits and the effect sound. Written once here; no family has its own copy.
#pragma once

#include "SDL_mixer.h"

#include "actors/playershots.h"

// Sprite sizes the hit boxes and spawn offsets use (the ship's are schiffw, schiffh).
extern int xschildw, xschildh;            // front shield 15 x 20
extern int explosionw, explosionh;        // 20 x 20
extern int xcashw, xcashh;                // cash pickup 13 x 13
extern int meteorw, meteorh;              // 21 x 18
extern int gegnerschussw, gegnerschussh;  // aimed shot 15 x 15
extern int gegnerschussw3, gegnerschussh3;  // second aimed shot 20 x 20
extern int minenschussw, minenschussh;    // ring shot 15 x 15
extern int gegnerw, gegnerh;              // wave enemy 29 x 27
extern int gegner2w, gegner2h;            // homing drone 20 x 20
extern int killereiw, killereih;          // killer egg 100 x 50
extern int minew, mineh;                  // 50 x 50
extern int schaedelw, schaedelh;          // skull 115 x 103
extern int augew, augeh;                  // skull eye 25 x 25
extern int drachenteil1w, drachenteil1h;  // chain segment 10 x 10
extern int drachenschussw, drachenschussh;  // tower shot 5 x 5
extern int mauergegnerw, mauergegnerh;    // wall block 12 x 12

// Lowest slot whose active flag is clear, or -1 when the pool is full.
int freierslot(const bool* aktiv, int slots);

// The three collision tests; every comparison is strict, so a point on an edge is outside.
// Each box's edges are summed in its own type (left + w in float for an actor, in double for
// the ship) and the comparison is made in the wider of the two types, so any test that
// involves xpos or ypos compares in double. Let the arguments pick the types; naming a
// template argument would widen a float box before its sum. Sizes are ints, widened to the
// box's type like every int amount.
template <typename P, typename B>
inline bool punkttest(P px, P py, B left, B top, int w, int h) {
    return left < px && px < left + B(w) && top < py && py < top + B(h);
}

// Any of box A's four corners inside box B. Not symmetric: B's corners are never tested.
template <typename A, typename B>
inline bool eckentest(A al, A at, int aw, int ah, B bl, B bt, int bw, int bh) {
    const A ar = al + A(aw);
    const A ab = at + A(ah);
    return punkttest(al, at, bl, bt, bw, bh) || punkttest(ar, at, bl, bt, bw, bh) ||
           punkttest(al, ab, bl, bt, bw, bh) || punkttest(ar, ab, bl, bt, bw, bh);
}

// The corner test, or A's centre (int halves of its size) inside B.
template <typename A, typename B>
inline bool fuenfpunkttest(A al, A at, int aw, int ah, B bl, B bt, int bw, int bh) {
    return eckentest(al, at, aw, ah, bl, bt, bw, bh) ||
           punkttest(al + A(aw / 2), at + A(ah / 2), bl, bt, bw, bh);
}

// Tests against the ship box (xpos, ypos, schiffw, schiffh), all in double precision.
bool schiffinbox(float left, float top, int w, int h);        // ship's corners in the box
bool boxinschiff(float left, float top, int w, int h);        // box's corners in the ship
bool boxmitteinschiff(float left, float top, int w, int h);   // five-point test in the ship

// Tests against the front shield box; false while the shield is down.
bool boxinschild(float left, float top, int w, int h);        // box's corners in the shield
bool boxmitteinschild(float left, float top, int w, int h);   // five-point test in the shield

// Ship damage D: the shield points drop by D / schildlevel.
void schiffschaden(float d);
// Shield cost E: the shot energy drops by E / schusslevel.
void schildkosten(float e);

// Uses up, in slot order, every active player shot whose point lies strictly inside the box,
// one hit point each, while hit points are left. True when the last hit point went in this
// call: the target is destroyed and the remaining shots fly on.
bool schusstreffer(float left, float top, int w, int h, int& hitpoints);

// Uses up, in slot order, every active player shot whose point lies strictly inside the box
// and calls treffer(shot x, shot y) for each: for targets that count their hits after the
// loop, so shots beyond the last hit point are swallowed too. Returns the shots used up.
template <typename F>
int alleschusstreffer(float left, float top, int w, int h, F treffer) {
    int anzahl = 0;
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        if (!schussaktiv[i] || !punkttest(schussx[i], schussy[i], left, top, w, h))
            continue;
        schussaktiv[i] = false;
        treffer(schussx[i], schussy[i]);
        ++anzahl;
    }
    return anzahl;
}

// The usual form of the above: one hit point and an explosion at the shot point per shot.
int schusseinschlag(float left, float top, int w, int h, int& hitpoints);

// Plays an effect once on the first free channel; lost when every channel is busy.
void effektsound(Mix_Chunk* chunk);
