#include "game/reset.h"

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/drones.h"
#include "actors/effects.h"
#include "actors/eggs.h"
#include "actors/enemyshots.h"
#include "actors/frankenstein.h"
#include "actors/meteors.h"
#include "actors/mine.h"
#include "actors/playershots.h"
#include "actors/skull.h"
#include "actors/wall.h"
#include "actors/waves.h"
#include "game/assets.h"
#include "game/startup.h"
#include "game/state.h"

// The clearing loops below run over the pools grouped by size.
static_assert(METEOR_SLOTS == 30 && PARTIKEL_SLOTS == 30 && MAUER_SLOTS == 30 &&
                  CASH_SLOTS == 30 && DRACHENSCHUSS_SLOTS == 30,
              "30-slot pools");
static_assert(SCHUSS_SLOTS == 60 && EXPLOSION_SLOTS == 60 && AUGENWURM_SLOTS == 60 &&
                  MINENSCHUSS_SLOTS == 60,
              "60-slot pools");
static_assert(KILLEREI_SLOTS == 5 && GEGNER_SLOTS == 5 && GEGNER2_SLOTS == 5, "5-slot pools");
static_assert(GEGNERSCHUSS_SLOTS == 10 && DRACHEN_SLOTS == 10, "10-slot pools");

void allesneu() {
    punkte = 0;
    level = 1;
    leben = 5;
    schussenergie = 1000.0f;
    schildlevel = 1.0f;
    schusslevel = 1.0f;

    frankenaktiv = false;
    frankenindex = 0;
    dragonaktiv = false;
    dragonindex = 0;
    schaedelaktiv = false;
    schaedelindex = 0;
    schaedelaugeaktiv = false;
    kristallaktiv = false;
    kristallindex = 0;  // the next crystal enters from the right again
    mineaktiv = false;
    mineindex = 0;
    mineindexcounter = 0;
    poweraktiv = false;

    geldbeutel = 0;
    levelindexcounter = 0;

    // Reloaded even when it already is level 1's.
    SDL_FreeSurface(bmpbackground);
    bmpbackground = load_image("data/bild1.jpg");

    // Only the active flags: the next spawn into a slot sets the rest.
    for (int i = 0; i < 30; ++i) {
        meteoraktiv[i] = false;
        partikelaktiv[i] = false;
        mauergegneraktiv[i] = false;
        cashaktiv[i] = false;
        drachenschussaktiv[i] = false;
    }
    for (int i = 0; i < 60; ++i) {
        schussaktiv[i] = false;
        explosionaktiv[i] = false;
        schaedelaugenwurmaktiv[i] = false;
        minenschussaktiv[i] = false;
    }
    schaedelaugeaktiv = false;
    for (int i = 0; i < 5; ++i) {
        killereiaktiv[i] = false;
        gegneraktiv[i] = false;
        gegner2aktiv[i] = false;
    }
    for (int i = 0; i < 10; ++i) {
        gegnerschussaktiv3[i] = false;
        gegnerschussaktiv[i] = false;
        drachenaktiv[i] = false;
    }
}
