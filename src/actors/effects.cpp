/*
 * Runs the explosions, debris and cash as fixed pools of parallel arrays, plus a single power-up.
 * The init functions claim the slot that freierslot returns and give up when it is negative, so
 * with a full pool the new effect, or the cash, is simply lost. The update functions then advance
 * the active slots one frame per call and free them by clearing the flag.
 */
#include "actors/effects.h"

#include <cstdlib>

#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

// The aktiv flag alone marks a slot as used. The other arrays keep old values after it is freed,
// so an init must set them all.
float explosionx[EXPLOSION_SLOTS], explosiony[EXPLOSION_SLOTS];
int explosionindex[EXPLOSION_SLOTS];
bool explosionaktiv[EXPLOSION_SLOTS];
float partikelx[PARTIKEL_SLOTS], partikely[PARTIKEL_SLOTS];
float partikelvelocityx[PARTIKEL_SLOTS], partikelvelocityy[PARTIKEL_SLOTS];
int partikelindex[PARTIKEL_SLOTS];
bool partikelaktiv[PARTIKEL_SLOTS];
float cashx[CASH_SLOTS], cashy[CASH_SLOTS];
int cashindex[CASH_SLOTS];
int cashwert[CASH_SLOTS];
bool cashaktiv[CASH_SLOTS];
float powerX, powerY;
bool poweraktiv;

// The power-up's box is fixed; it has no size globals.
const int POWER_W = 30, POWER_H = 15;

void initexplosion(float x, float y) {
    const int i = freierslot(explosionaktiv, EXPLOSION_SLOTS);
    if (i < 0) return;
    explosionx[i] = x;
    explosiony[i] = y;
    explosionindex[i] = 0;
    explosionaktiv[i] = true;
}

// A particle flies -3, -2, -1, 1 or 2 per axis; the 0 draw becomes 1.
static float partikelvelocity() {
    // The draw gives -3 to 2, and both 0 and 1 end as 1, so 1 comes up twice as often as the rest.
    const int v = rand() % 6 - 3;
    return float(v == 0 ? 1 : v);
}

void partikelmeteorinit(float x, float y) {
    for (int n = 0; n < 4; ++n) {
        const int i = freierslot(partikelaktiv, PARTIKEL_SLOTS);
        if (i < 0) continue;
        partikelx[i] = x;
        partikely[i] = y;
        partikelaktiv[i] = true;
        // Fixed for the particle's whole life: partikelmeteorberechnung moves it but leaves this
        // index alone.
        partikelindex[i] = rand() % 4;
        partikelvelocityx[i] = partikelvelocity();
        partikelvelocityy[i] = partikelvelocity();
    }
}

void initcash(float x, float y, int value) {
    const int i = freierslot(cashaktiv, CASH_SLOTS);
    if (i < 0) return;
    cashx[i] = x;
    cashy[i] = y;
    cashindex[i] = 0;
    cashaktiv[i] = true;
    cashwert[i] = value;
}

void berechneexplosion() {
    for (int i = 0; i < EXPLOSION_SLOTS; ++i) {
        if (!explosionaktiv[i]) continue;
        // Four frames, 0 to 3.
        if (++explosionindex[i] == 4) explosionaktiv[i] = false;
    }
}

void partikelmeteorberechnung() {
    for (int i = 0; i < PARTIKEL_SLOTS; ++i) {
        if (!partikelaktiv[i]) continue;
        partikelx[i] += partikelvelocityx[i];
        if (partikelx[i] < 0 || partikelx[i] > 320) partikelaktiv[i] = false;
        // The y step runs even when x has just freed the particle.
        partikely[i] += partikelvelocityy[i];
        if (partikely[i] < 40 || partikely[i] > 240) partikelaktiv[i] = false;
    }
}

void cashberechnung() {
    for (int i = 0; i < CASH_SLOTS; ++i) {
        if (!cashaktiv[i]) continue;
        cashx[i] -= 2;
        // Cycles through 0 to 14 for as long as the cash is active.
        if (++cashindex[i] == 15) cashindex[i] = 0;
        if (cashx[i] < -xcashw) cashaktiv[i] = false;
        // Only the top-left and bottom-right corners collect.
        if (punkttest(cashx[i], cashy[i], xpos, ypos, schiffw, schiffh) ||
            punkttest(cashx[i] + xcashw, cashy[i] + xcashh, xpos, ypos, schiffw, schiffh)) {
            geldbeutel += cashwert[i];
            effektsound(cashsound);
            cashaktiv[i] = false;
        }
    }
}

void berechnepowerupinit() {
    if (poweraktiv) {
        powerX -= 1;
        // Passing x 0 ends it, but it can still be collected in this frame.
        if (powerX < 0) poweraktiv = false;
        // The reverse of the cash test: here one point of the ship must lie in the item's box.
        if (punkttest(xpos + mitteschiffx, ypos + mitteschiffy, powerX, powerY, POWER_W, POWER_H)) {
            poweraktiv = false;
            // The shield is set to 100 whatever it was, while the shot energy adds up.
            schild = 100;
            schussenergie += 500;
        }
    } else if (rand() % 750 == 325) {
        // 1 in 750 per frame without one on screen.
        poweraktiv = true;
        powerX = 320;
        // Gives 40 to 224, so the box of height 15 ends at 239 at the lowest.
        powerY = rand() % 185 + 40;
    }
}

void abschusseffekte(float x, float y, int w, int h, int wert) {
    initexplosion(x, y);
    initexplosion(x + explosionw, y + explosionh);
    partikelmeteorinit(x + w / 2, y + h / 2);
    effektsound(blast);
    // Counted even if full pools swallowed the effects above.
    punkte += wert;
}
