#include "actors/eggs.h"

#include <cstdlib>

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

float killereix[KILLEREI_SLOTS], killereiy[KILLEREI_SLOTS];
float killereizielx[KILLEREI_SLOTS];
bool killereipositionwahr[KILLEREI_SLOTS];
int killereischild[KILLEREI_SLOTS];
int killereiindex[KILLEREI_SLOTS];
int killereiindexcounter[KILLEREI_SLOTS];
bool killereiaktiv[KILLEREI_SLOTS];

namespace {

// A dead egg: seven explosions down its body, debris at four points, 5000 points, big cash.
void killereitod(float ex, float ey) {
    const float ew = float(explosionw), eh = float(explosionh);
    initexplosion(ex, ey);
    initexplosion(ex + ew, ey + eh);
    initexplosion(ex + 2 * ew, ey + eh);
    initexplosion(ex + ew, ey + 2 * eh);
    initexplosion(ex + 3 * ew, ey + eh);
    initexplosion(ex + ew, ey + 3 * eh);
    initexplosion(ex + 4 * ew, ey + 4 * eh);
    const float halbw = float(killereiw / 2), halbh = float(killereih / 2);
    partikelmeteorinit(ex + halbw, ey);
    partikelmeteorinit(ex + halbw, ey + halbh);
    partikelmeteorinit(ex, ey + halbh);
    partikelmeteorinit(ex, ey);
    effektsound(blast);
    punkte += 5000;
    initcash(ex + halbw, ey + halbh, 150);
}

}  // namespace

void initkillerei(float zielx, float y, int hitpoints) {
    const int i = freierslot(killereiaktiv, KILLEREI_SLOTS);
    if (i < 0) return;
    killereiaktiv[i] = true;
    killereix[i] = 320.0f;
    killereizielx[i] = zielx;
    killereiy[i] = y;
    killereischild[i] = hitpoints;
    killereiindex[i] = rand() % 15;
    killereipositionwahr[i] = false;
    // killereiindexcounter stays: the diamond goes on where the slot's last egg left it.
}

void berechnekillerei() {
    for (int i = 0; i < KILLEREI_SLOTS; ++i) {
        if (!killereiaktiv[i]) continue;
        float& ex = killereix[i];
        float& ey = killereiy[i];

        killereiindex[i] = killereiindex[i] == 14 ? 0 : killereiindex[i] + 1;

        if (!killereipositionwahr[i]) {
            ex -= 1.0f;
            if (ex <= killereizielx[i]) killereipositionwahr[i] = true;
        }
        const bool da = killereipositionwahr[i];

        // One aimed shot every 15 frames, from the left edge at mid-height.
        if (da && killereiindex[i] == 2) initgegnerschuss(ex, ey + float(killereih / 2));

        // Diamond: 10 frames up-left, 10 down-left, 10 down-right, 10 up-right.
        if (da) {
            killereiindexcounter[i] = killereiindexcounter[i] == 39 ? 0 : killereiindexcounter[i] + 1;
            const int bein = killereiindexcounter[i] / 10;
            ex += (bein < 2) ? -3.0f : 3.0f;
            ey += (bein == 0 || bein == 3) ? -3.0f : 3.0f;
        }

        // The last hit of the previous frame kills now, at this frame's position.
        if (da && killereischild[i] <= 0) {
            killereiaktiv[i] = false;
            killereitod(ex, ey);
        }

        // Only the weak spot at the left side takes hits: x .. x+20, y+12 .. y+36.
        if (killereiaktiv[i] && da) {
            const int viertelh = killereih / 4;
            schusseinschlag(ex, ey + float(viertelh), killereiw / 5, 2 * viertelh,
                            killereischild[i]);
        }

        // The ship's corners inside the egg; also on the frame the egg died.
        if (schiffinbox(ex, ey, killereiw, killereih)) schiffschaden(5);
    }
}
