/*
 * Ties the shared collision tests to the ship, the front shield and the player shots, all held in
 * global state. Actors pass in their own box, act on the result, and charge hits to schild or
 * schussenergie. The shot tests free each slot they use up, so a shot counts only for the first
 * target tested against it.
 */
#include "actors/rules.h"

#include "actors/effects.h"
#include "actors/playershots.h"
#include "game/state.h"

int xschildw = 15, xschildh = 20;
int explosionw = 20, explosionh = 20;
int xcashw = 13, xcashh = 13;
int meteorw = 21, meteorh = 18;
int gegnerschussw = 15, gegnerschussh = 15;
int gegnerschussw3 = 20, gegnerschussh3 = 20;
int minenschussw = 15, minenschussh = 15;
int gegnerw = 29, gegnerh = 27;
int gegner2w = 20, gegner2h = 20;
int killereiw = 100, killereih = 50;
int minew = 50, mineh = 50;
int schaedelw = 115, schaedelh = 103;
int augew = 25, augeh = 25;
int drachenteil1w = 10, drachenteil1h = 10;
int drachenschussw = 5, drachenschussh = 5;
int mauergegnerw = 12, mauergegnerh = 12;

// The slot is only found, not claimed: until the caller sets its flag, another call returns the
// same one.
int freierslot(const bool* aktiv, int slots) {
    for (int i = 0; i < slots; ++i)
        if (!aktiv[i]) return i;
    return -1;
}

bool schiffinbox(float left, float top, int w, int h) {
    return eckentest(xpos, ypos, schiffw, schiffh, left, top, w, h);
}

bool boxinschiff(float left, float top, int w, int h) {
    return eckentest(left, top, w, h, xpos, ypos, schiffw, schiffh);
}

bool boxmitteinschiff(float left, float top, int w, int h) {
    return fuenfpunkttest(left, top, w, h, xpos, ypos, schiffw, schiffh);
}

// The flag is checked first because schildx and schildy keep their last position while the shield
// is down.
bool boxinschild(float left, float top, int w, int h) {
    return schildaktiv && eckentest(left, top, w, h, schildx, schildy, xschildw, xschildh);
}

bool boxmitteinschild(float left, float top, int w, int h) {
    return schildaktiv &&
           fuenfpunkttest(left, top, w, h, schildx, schildy, xschildw, xschildh);
}

void schiffschaden(float d) { schild -= d / schildlevel; }

void schildkosten(float e) { schussenergie -= e / schusslevel; }

bool schusstreffer(float left, float top, int w, int h, int& hitpoints) {
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        if (!schussaktiv[i] || !punkttest(schussx[i], schussy[i], left, top, w, h))
            continue;
        schussaktiv[i] = false;
        hitpoints -= 1;
        if (hitpoints <= 0) return true;
    }
    return false;
}

// With 2 hit points and three shots inside, this leaves -1 and returns 3, while schusstreffer
// stops at 0 and spares the third.
int schusseinschlag(float left, float top, int w, int h, int& hitpoints) {
    return alleschusstreffer(left, top, w, h, [&hitpoints](float sx, float sy) {
        hitpoints -= 1;
        initexplosion(sx, sy);
    });
}

void effektsound(Mix_Chunk* chunk) { Mix_PlayChannelTimed(-1, chunk, 0, -1); }
