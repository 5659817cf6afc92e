#include "actors/playershots.h"

#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

float schussx[SCHUSS_SLOTS], schussy[SCHUSS_SLOTS];
int schussindex[SCHUSS_SLOTS];
bool schussaktiv[SCHUSS_SLOTS];
bool schildaktiv;
float schildx, schildy;
int schildindex;

// Step per frame of each pattern 1 to 5 (index 0 unused): all fly right, four fan out.
static const float SCHUSS_DY[6] = {0.0f, 0.0f, 1.5f, 1.0f, -1.5f, -1.0f};
const float SCHUSS_DX = 5.0f;

void schussinit() {
    effektsound(laser);  // also when the pool is full
    int n = 0;
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        if (schussaktiv[i]) continue;
        ++n;
        schussindex[i] = n;
        schussx[i] = float(mitteschiffx + xpos);
        schussy[i] = float(mitteschiffy + ypos);
        schussaktiv[i] = true;
        // With no energy at all one straight shot goes out free and the spread stops.
        if (schussenergie == 0) return;
        schussenergie -= 1 / schusslevel;
        if (n == 5) return;
    }
}

void schussberechnung() {
    // Spending and shield costs may overdraw within a frame; here it is squared again.
    if (schussenergie < 0) schussenergie = 0;
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        if (!schussaktiv[i]) continue;
        schussx[i] += SCHUSS_DX;
        schussy[i] += SCHUSS_DY[schussindex[i]];
        if (schussx[i] > x) schussaktiv[i] = false;
    }
}

void xschildberechnung() {
    if (schussenergie > 0) {
        schildaktiv = true;
        if (++schildindex == 4) schildindex = 0;
        // Directly in front of the ship's nose.
        schildx = float(schiffw + xpos);
        schildy = float(ypos);
    } else {
        schildaktiv = false;
    }
}
