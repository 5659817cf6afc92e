#include "actors/crystal.h"

#include "actors/effects.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

bool kristallaktiv;
float kristallx, kristally;
int kristallindex;
float drachex[DRACHEN_SLOTS], drachey[DRACHEN_SLOTS];
float drachex1[DRACHEN_SLOTS], drachey1[DRACHEN_SLOTS];
float drachex2[DRACHEN_SLOTS], drachey2[DRACHEN_SLOTS];
float drachex3[DRACHEN_SLOTS], drachey3[DRACHEN_SLOTS];
float drachex4[DRACHEN_SLOTS], drachey4[DRACHEN_SLOTS];
float drachex5[DRACHEN_SLOTS], drachey5[DRACHEN_SLOTS];
bool drachenaktiv[DRACHEN_SLOTS];
float drachenindex[DRACHEN_SLOTS];
bool drachehochrunter[DRACHEN_SLOTS];
float drachep1y[DRACHEN_SLOTS];
int drachenschild[DRACHEN_SLOTS];
int drachenbewegungscounter[DRACHEN_SLOTS];
float drachenschussx[DRACHENSCHUSS_SLOTS], drachenschussy[DRACHENSCHUSS_SLOTS];
bool drachenschussaktiv[DRACHENSCHUSS_SLOTS];

namespace {

// Where the six chains grow from, relative to the crystal, in spawn order.
struct Kette {
    float dx, dy;
    bool hoch;
};
const Kette ketten[] = {
    {25, 15, true}, {63, 0, true}, {100, 5, true},
    {25, 55, false}, {63, 65, false}, {100, 55, false},
};

// One leg of the swing: the tip's direction (y for an upward chain; a downward chain mirrors
// it) and the move count that ends the leg with a tower shot.
struct Schwung {
    int richtungx, richtungy;
    int ende;
};
const Schwung schwung[4] = {{1, 1, 30}, {-1, 1, 60}, {-1, -1, 90}, {1, -1, 120}};

// Steps of segments 1 to 4 (added in double) and of the tip (single precision), per frame
// of the unfolding and per move of the swing: segment k moves k tenths, or k fifths.
const double entfaltung[4] = {0.1, 0.2, 0.3, 0.4};
const float entfaltungspitze = 0.5f;
const double schwungschritt[4] = {0.2, 0.4, 0.6, 0.8};
const float schwungspitze = 1.0f;

// Moves segments 1 to 5 of chain i in the direction (rx, ry), each by its own step.
void kettebewegen(int i, int rx, int ry, const double* schritt, float spitze) {
    float* xs[] = {drachex1, drachex2, drachex3, drachex4};
    float* ys[] = {drachey1, drachey2, drachey3, drachey4};
    for (int k = 0; k < 4; ++k) {
        xs[k][i] = xs[k][i] + rx * schritt[k];
        ys[k][i] = ys[k][i] + ry * schritt[k];
    }
    drachex5[i] += rx * spitze;
    drachey5[i] += ry * spitze;
}

}  // namespace

void kristallberechnung() {
    if (!kristallaktiv) return;
    // The phases run one after another, so one that ends hands over in the same frame.
    if (kristallindex == 0) {
        kristallx = 320;
        kristally = 108;
        kristallindex = 1;
    }
    if (kristallindex == 1) {
        kristallx -= 2.5;
        if (kristallx < 88) kristallindex = 2;
    }
    if (kristallindex == 2) {
        for (const Kette& k : ketten) dracheninit(kristallx + k.dx, kristally + k.dy, k.hoch);
        kristallindex = 3;
    }
    if (kristallindex == 3) {
        for (bool aktiv : drachenaktiv)
            if (aktiv) return;
        kristallindex = 4;
    }
    if (kristallindex == 4) {
        kristallx += 2.5;
        if (kristallx > 320) kristallaktiv = false;
    }
}

void dracheninit(float x, float y, bool up) {
    const int i = freierslot(drachenaktiv, DRACHEN_SLOTS);
    if (i < 0) return;
    drachex[i] = drachex1[i] = drachex2[i] = drachex3[i] = drachex4[i] = drachex5[i] = x;
    drachey[i] = drachey1[i] = drachey2[i] = drachey3[i] = drachey4[i] = drachey5[i] = y;
    drachep1y[i] = up ? y - 40 : y + 40;
    drachenaktiv[i] = true;
    drachenschild[i] = level + 10;
    drachehochrunter[i] = up;
    drachenindex[i] = 0;
    drachenbewegungscounter[i] = 0;
}

void drachenberechnung() {
    for (int i = 0; i < DRACHEN_SLOTS; ++i) {
        if (!drachenaktiv[i]) continue;
        const int weg = drachehochrunter[i] ? -1 : 1;  // away from the root along y

        // Unfolding: 80 frames, the tip half a pixel a frame, the rod staying straight.
        if (drachenindex[i] == 0) {
            kettebewegen(i, 0, weg, entfaltung, entfaltungspitze);
            if (drachehochrunter[i] ? drachey5[i] <= drachep1y[i] : drachey5[i] >= drachep1y[i])
                drachenindex[i] = 1;
        }
        // The swing: the legs are tested in order, so a leg that ends makes the first move
        // of the next in the same frame (the fourth hands back to the first next frame).
        for (int phase = 1; phase <= 4; ++phase) {
            if (drachenindex[i] != phase) continue;
            const Schwung& s = schwung[phase - 1];
            drachenbewegungscounter[i] += 1;
            kettebewegen(i, s.richtungx, -weg * s.richtungy, schwungschritt, schwungspitze);
            if (drachenbewegungscounter[i] == s.ende) {
                initdrachenschuss(drachex5[i], drachey5[i]);
                drachenindex[i] = phase == 4 ? 1 : phase + 1;
                if (phase == 4) drachenbewegungscounter[i] = 0;
            }
        }

        // Only the tip takes hits; every shot inside is swallowed, the points counted after.
        alleschusstreffer(drachex5[i], drachey5[i], drachenteil1w, drachenteil1h,
                          [i](float, float) {
                              initexplosion(drachex1[i], drachey1[i]);
                              drachenschild[i] -= 1;
                          });
        if (drachenschild[i] <= 0) {
            drachenaktiv[i] = false;
            // Segments 1 to 5 burst and drop cash; the root gives nothing.
            const float* xs[] = {drachex1, drachex2, drachex3, drachex4, drachex5};
            const float* ys[] = {drachey1, drachey2, drachey3, drachey4, drachey5};
            for (int k = 0; k < 5; ++k) {
                initexplosion(xs[k][i], ys[k][i]);
                initcash(xs[k][i], ys[k][i], 10);
                partikelmeteorinit(xs[k][i] + drachenteil1w / 2, ys[k][i] + drachenteil1h / 2);
            }
            effektsound(blast);
            punkte += 500;
        }
    }
}

void initdrachenschuss(float x, float y) {
    const int i = freierslot(drachenschussaktiv, DRACHENSCHUSS_SLOTS);
    if (i < 0) return;
    drachenschussx[i] = x;
    drachenschussy[i] = y + drachenteil1h / 4;
    drachenschussaktiv[i] = true;
}

void drachenschussberechnung() {
    for (int i = 0; i < DRACHENSCHUSS_SLOTS; ++i) {
        if (!drachenschussaktiv[i]) continue;
        drachenschussx[i] -= 1.5;
        // Past the left edge it is gone, but may still hit the ship on its way out.
        if (drachenschussx[i] < 0) drachenschussaktiv[i] = false;
        if (boxinschiff(drachenschussx[i], drachenschussy[i], drachenschussw, drachenschussh)) {
            schiffschaden(15);
            drachenschussaktiv[i] = false;
            initexplosion(drachenschussx[i], drachenschussy[i]);
        }
    }
}
