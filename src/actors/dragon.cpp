#include "actors/dragon.h"

#include "actors/crystal.h"
#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

bool dragonaktiv;
float dragonx, dragony;
int dragonindex;
int dragonschild;

namespace {

// The diamond loop: four legs of 20 steps of 2 pixels, three pairs of shots each.
struct Schleife {
    int von, bis;
    float dx, dy;
    int feuer[3];
};
const Schleife schleife[] = {
    {1, 20, -2, 2, {7, 11, 17}},
    {21, 40, 2, 2, {27, 31, 37}},
    {41, 60, 2, -2, {47, 51, 57}},
    {61, 80, -2, -2, {67, 71, 77}},
};

// The six bursts of the death sequence, every 5 frames, at points of the image.
struct Todesschritt {
    int index;
    float a, b;
};
const Todesschritt todesschritte[] = {
    {95, 30, 85}, {100, 45, 95}, {105, 45, 105}, {110, 60, 105}, {115, 75, 105}, {120, 75, 125},
};

}  // namespace

void initdragon() {
    dragonx = 100;
    dragony = 240;
    dragonschild = 300;
    dragonindex = 0;
    dragonaktiv = true;
}

void berechnedragon() {
    if (!dragonaktiv) return;

    // Rising from the bottom edge to its resting point at y 23.
    if (dragonindex == 0) {
        dragony -= 1;
        if (dragony <= 23) dragonindex = 1;
    }

    // The legs are tested in order, so a leg that ends makes the next one's first step in
    // the same frame; after the last the loop starts again in the next frame.
    for (const Schleife& s : schleife) {
        if (dragonindex < s.von || dragonindex > s.bis) continue;
        dragonx += s.dx;
        dragony += s.dy;
        for (int f : s.feuer) {
            if (dragonindex != f) continue;
            initgegnerschuss3(dragonx + 40, dragony + 90);
            initdrachenschuss(dragonx + 20, dragony + 140);
        }
        dragonindex += 1;
    }
    if (dragonindex == 81) dragonindex = 1;

    // The rising dragon cannot be hit; the dying one still swallows the shots.
    if (dragonindex > 0)
        schusseinschlag(dragonx + 40, dragony + 90, 25, 30, dragonschild);
    if (dragonschild <= 0 && dragonindex < 90) dragonindex = 90;

    if (dragonindex >= 90) {
        dragonindex += 1;
        for (const Todesschritt& t : todesschritte) {
            if (dragonindex != t.index) continue;
            initexplosion(dragonx + t.a, dragony + t.b);
            initcash(dragonx + t.a, dragony + t.b, 50);
            partikelmeteorinit(dragonx + t.a, dragony + t.b);
            punkte += 350;
            effektsound(blast);
        }
        if (dragonindex == 120) dragonaktiv = false;
    }
}
