#include "actors/drones.h"

#include <cstdlib>

#include "actors/effects.h"
#include "actors/playershots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

float gegner2x[GEGNER2_SLOTS], gegner2y[GEGNER2_SLOTS];
float gegner2velocity[GEGNER2_SLOTS];
int gegner2schild[GEGNER2_SLOTS];
int gegner2richtung[GEGNER2_SLOTS];
bool gegner2aktiv[GEGNER2_SLOTS];

void initgegner2() {
    // Every free slot, not just the first; height drawn before speed.
    for (int i = 0; i < GEGNER2_SLOTS; ++i) {
        if (gegner2aktiv[i]) continue;
        gegner2y[i] = float(rand() % 360 + 40);
        gegner2x[i] = 320.0f;
        gegner2velocity[i] = float(rand() % 2 + 1);
        gegner2aktiv[i] = true;
        gegner2schild[i] = 15;
    }
}

void berechnerichtunggegner2(int i) {
    float& dx = gegner2x[i];
    float& dy = gegner2y[i];
    const float v = gegner2velocity[i];
    // The step's bounds in single precision; each comparison with the ship in double.
    const double xminus = float(dx - v), xplus = float(dx + v);
    const double yminus = float(dy - v), yplus = float(dy + v);
    const double px = dx, py = dy;
    const bool inzeile = yminus < ypos && ypos < yplus;
    const bool inspalte = xminus < xpos && xpos < xplus;

    // Straight along a row first, then a column, else diagonally; on the corner itself it rests.
    if (px > xpos && inzeile) {
        gegner2richtung[i] = 0;
        dx -= v;
    } else if (px < xpos && inzeile) {
        gegner2richtung[i] = 1;
        dx += v;
    } else if (py > ypos && inspalte) {
        gegner2richtung[i] = 2;
        dy -= v;
    } else if (py < ypos && inspalte) {
        gegner2richtung[i] = 3;
        dy += v;
    } else if (py >= ypos && px > xpos) {
        gegner2richtung[i] = 4;
        dy -= v;
        dx -= v;
    } else if (py >= ypos && px < xpos) {
        gegner2richtung[i] = 5;
        dy -= v;
        dx += v;
    } else if (py < ypos && px > xpos) {
        gegner2richtung[i] = 7;
        dy += v;
        dx -= v;
    } else if (py < ypos && px < xpos) {
        gegner2richtung[i] = 6;
        dy += v;
        dx += v;
    }
}

void berechnegegner2() {
    for (int i = 0; i < GEGNER2_SLOTS; ++i) {
        if (!gegner2aktiv[i]) continue;
        berechnerichtunggegner2(i);
        const float dx = gegner2x[i], dy = gegner2y[i];

        // The front shield destroys a drone without cash.
        if (schildaktiv && boxmitteinschild(dx, dy, gegner2w, gegner2h)) {
            gegner2aktiv[i] = false;
            abschusseffekte(dx, dy, gegner2w, gegner2h, 150);
            schildkosten(50);
        }
        // Contact hurts the ship every frame, even in the frame the shield took the drone.
        if (boxmitteinschiff(dx, dy, gegner2w, gegner2h)) {
            schiffschaden(15);
            initexplosion(dx, dy);
        }
        if (gegner2aktiv[i] && schusstreffer(dx, dy, gegner2w, gegner2h, gegner2schild[i])) {
            gegner2aktiv[i] = false;
            abschusseffekte(dx, dy, gegner2w, gegner2h, 150);
            initcash(dx, dy, 10);
        }
    }
}
