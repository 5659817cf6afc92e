#include "actors/enemyshots.h"

#include "actors/effects.h"
#include "actors/rules.h"
#include "game/state.h"

float gegnerschussx[GEGNERSCHUSS_SLOTS], gegnerschussy[GEGNERSCHUSS_SLOTS];
float gegnerschussrichtungx[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy[GEGNERSCHUSS_SLOTS];
int gegnerschussindex[GEGNERSCHUSS_SLOTS];
bool gegnerschussaktiv[GEGNERSCHUSS_SLOTS];
float gegnerschussx3[GEGNERSCHUSS_SLOTS], gegnerschussy3[GEGNERSCHUSS_SLOTS];
float gegnerschussrichtungx3[GEGNERSCHUSS_SLOTS], gegnerschussrichtungy3[GEGNERSCHUSS_SLOTS];
int gegnerschussindex3[GEGNERSCHUSS_SLOTS];
bool gegnerschussaktiv3[GEGNERSCHUSS_SLOTS];
float minenschussx[MINENSCHUSS_SLOTS], minenschussy[MINENSCHUSS_SLOTS];
float minenschussxv[MINENSCHUSS_SLOTS], minenschussyv[MINENSCHUSS_SLOTS];
int minenschussindex[MINENSCHUSS_SLOTS];
bool minenschussaktiv[MINENSCHUSS_SLOTS];
int minenschusscounter;

// The ring, clockwise from straight up; the slanting shots are slower than the straight ones.
static const float RING_XV[12] = {0, 0.75f, 1.5f, 2, 1.5f, 0.75f, 0, -0.75f, -1.5f, -2, -1.5f, -0.75f};
static const float RING_YV[12] = {-2, -1.5f, -0.75f, 0, 0.75f, 1.5f, 2, 1.5f, 0.75f, 0, -0.75f, -1.5f};

// One pool of enemy shots: the three families differ only in these.
namespace {
struct Schusspool {
    float* x;
    float* y;
    float* xv;
    float* yv;
    int* index;
    bool* aktiv;
    int slots;
    const int* w;  // box size
    const int* h;
    int schaden;  // ship damage
};
}  // namespace

static const Schusspool gegnerschuss = {gegnerschussx, gegnerschussy, gegnerschussrichtungx,
                                        gegnerschussrichtungy, gegnerschussindex, gegnerschussaktiv,
                                        GEGNERSCHUSS_SLOTS, &gegnerschussw, &gegnerschussh, 15};
static const Schusspool gegnerschuss3 = {gegnerschussx3, gegnerschussy3, gegnerschussrichtungx3,
                                         gegnerschussrichtungy3, gegnerschussindex3,
                                         gegnerschussaktiv3, GEGNERSCHUSS_SLOTS, &gegnerschussw3,
                                         &gegnerschussh3, 15};
static const Schusspool minenschuss = {minenschussx, minenschussy, minenschussxv, minenschussyv,
                                       minenschussindex, minenschussaktiv, MINENSCHUSS_SLOTS,
                                       &minenschussw, &minenschussh, 5};

// A shot aimed so that its corner is on the gun point after `frames` frames, and beyond.
static void zielschuss(const Schusspool& p, float x, float y, int frames) {
    const int i = freierslot(p.aktiv, p.slots);
    if (i < 0) return;
    p.aktiv[i] = true;
    p.x[i] = x;
    p.y[i] = y;
    p.index[i] = 0;
    p.xv[i] = float((xpos + mitteschiffx - x) / frames);
    p.yv[i] = float((ypos + mitteschiffy - y) / frames);
}

// The one update of every enemy-shot pool.
static void schussschritt(const Schusspool& p) {
    const int w = *p.w, h = *p.h;
    for (int i = 0; i < p.slots; ++i) {
        if (!p.aktiv[i]) continue;
        p.x[i] += p.xv[i];
        p.y[i] += p.yv[i];
        if (++p.index[i] == 3) p.index[i] = 0;

        if (boxinschild(p.x[i], p.y[i], w, h)) {
            p.aktiv[i] = false;
            initexplosion(p.x[i], p.y[i]);
            schildkosten(5);
        }

        // Left, right, bottom, top; the top bound lies above the heads-up band.
        if (p.x[i] < -w) p.aktiv[i] = false;
        if (p.x[i] > 320) p.aktiv[i] = false;
        if (p.y[i] > 240) p.aktiv[i] = false;
        if (p.y[i] < -h) p.aktiv[i] = false;

        // Tested even for a shot freed above in this frame.
        if (boxinschiff(p.x[i], p.y[i], w, h)) {
            schiffschaden(p.schaden);
            p.aktiv[i] = false;
            initexplosion(p.x[i], p.y[i]);
        }
    }
}

void initgegnerschuss(float x, float y) { zielschuss(gegnerschuss, x, y, 50); }

void initgegnerschuss3(float x, float y) { zielschuss(gegnerschuss3, x, y, 30); }

void initminenschuss(float x, float y) {
    for (int i = 0; i < MINENSCHUSS_SLOTS; ++i) {
        if (minenschussaktiv[i]) continue;
        minenschussaktiv[i] = true;
        minenschussx[i] = x;
        minenschussy[i] = y;
        minenschussxv[i] = RING_XV[minenschusscounter];
        minenschussyv[i] = RING_YV[minenschusscounter];
        // A ring cut short by a full pool is finished by the next call.
        if (++minenschusscounter == 12) {
            minenschusscounter = 0;
            return;
        }
    }
}

void gegnerschussberechnung() { schussschritt(gegnerschuss); }

void gegnerschussberechnung3() { schussschritt(gegnerschuss3); }

void minenschussberechnung() { schussschritt(minenschuss); }
