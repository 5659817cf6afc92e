#include "game/world.h"

#include <initializer_list>

#include "SDL_ttf.h"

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
#include "game/gamestep.h"
#include "game/startup.h"
#include "game/state.h"

SDL_Surface* ttfnextwave = nullptr;

// A layer runs one loop over the slots of all its families, so they must be equally large.
static_assert(SCHUSS_SLOTS == EXPLOSION_SLOTS, "layer 1");
static_assert(GEGNER_SLOTS == GEGNER2_SLOTS, "layer 2");
static_assert(DRACHEN_SLOTS == GEGNERSCHUSS_SLOTS, "layer 5");
static_assert(AUGENWURM_SLOTS == MINENSCHUSS_SLOTS, "layer 10");
static_assert(PARTIKEL_SLOTS == METEOR_SLOTS && METEOR_SLOTS == DRACHENSCHUSS_SLOTS &&
                  DRACHENSCHUSS_SLOTS == CASH_SLOTS && CASH_SLOTS == MAUER_SLOTS,
              "layer 14");

namespace {

// How the drawing sees one family: per slot an active flag and a position, and either one
// image for all slots or an image array indexed by the slot's frame.
struct Figur {
    const bool* aktiv;
    const float* x;
    const float* y;
    SDL_Surface* const* bilder;  // the image, or the frames
    const int* index;            // the slot's frame in bilder, or null for a single image

    SDL_Surface* bild(int i) const { return index != nullptr ? bilder[index[i]] : bilder[0]; }
};

Figur einzelbild(const bool* aktiv, const float* x, const float* y, SDL_Surface* const* bild) {
    return {aktiv, x, y, bild, nullptr};
}

Figur bildfolge(const bool* aktiv, const float* x, const float* y, SDL_Surface* const* bilder,
                const int* index) {
    return {aktiv, x, y, bilder, index};
}

// One layer: a single loop over its slots; within a slot, the families in the given order.
// Positions are truncated toward zero.
void schicht(int slots, std::initializer_list<Figur> figuren) {
    for (int i = 0; i < slots; ++i)
        for (const Figur& f : figuren)
            if (f.aktiv[i])
                apply_surface(static_cast<int>(f.x[i]), static_cast<int>(f.y[i]), f.bild(i),
                              screen);
}

void caption() {
    strnextwave << "NEXT WAVE...";
    ttfnextwave = TTF_RenderText_Solid(fontbig, strnextwave.str().c_str(), textColornextwave);
    // Fades from 254 to 1 over the level's first frames.
    SDL_SetAlpha(ttfnextwave, SDL_SRCALPHA, static_cast<Uint8>(255 - levelindexcounter));
    apply_surface(110, 100, ttfnextwave, screen);
    strnextwave.str("");
    SDL_FreeSurface(ttfnextwave);
    ttfnextwave = nullptr;
}

void anzeige() {
    apply_surface(0, 0, bmpschiffstatus, screen);

    apply_surface(13, 6, ttfpunkte, screen);
    apply_surface(13, 14, ttfcash, screen);
    apply_surface(13, 22, ttfschild, screen);
    apply_surface(95, 6, ttflevel, screen);
    apply_surface(95, 14, ttfschusslevel, screen);
    apply_surface(95, 22, ttfleben, screen);

    // One segment per 10 shield points and per 100 energy points; more than 900 energy
    // still shows ten.
    for (int k = 0; k < 10; ++k)
        if (schild > 10 * k) apply_surface(205 + 10 * k, 6, bmpschildanzeige, screen);
    for (int k = 0; k < 10; ++k)
        if (schussenergie > 100 * k) apply_surface(152 + 4 * k, 12, bmpschussanzeige, screen);
}

void texte_freigeben() {
    for (SDL_Surface** text :
         {&ttfpunkte, &ttfcash, &ttfschild, &ttflevel, &ttfschusslevel, &ttfleben}) {
        SDL_FreeSurface(*text);
        *text = nullptr;
    }
}

}  // namespace

void weltzeichnen() {
    apply_surface(0, 0, bmpbackground, screen);

    // The counter has already ticked: the caption shows from 1 to 254, under every actor.
    if (levelindexcounter <= 254) caption();

    // Later layers cover earlier ones. All player shots share the current level's image.
    SDL_Surface* const schussbild = bmpschuss[static_cast<int>(schusslevel)];
    schicht(SCHUSS_SLOTS, {einzelbild(schussaktiv, schussx, schussy, &schussbild),
                           bildfolge(explosionaktiv, explosionx, explosiony, bmpexplosion,
                                     explosionindex)});
    schicht(GEGNER_SLOTS, {einzelbild(gegneraktiv, gegnerx, gegnery, &bmpgegner),
                           bildfolge(gegner2aktiv, gegner2x, gegner2y, bmpgegner2,
                                     gegner2richtung)});
    schicht(1, {einzelbild(&poweraktiv, &powerX, &powerY, &bmppowerup)});
    schicht(KILLEREI_SLOTS,
            {bildfolge(killereiaktiv, killereix, killereiy, bmpkillerei, killereiindex)});
    // Six chain segments, root first, then the two kinds of aimed shots.
    schicht(DRACHEN_SLOTS,
            {einzelbild(drachenaktiv, drachex, drachey, &bmpdrachenteil1),
             einzelbild(drachenaktiv, drachex1, drachey1, &bmpdrachenteil1),
             einzelbild(drachenaktiv, drachex2, drachey2, &bmpdrachenteil1),
             einzelbild(drachenaktiv, drachex3, drachey3, &bmpdrachenteil1),
             einzelbild(drachenaktiv, drachex4, drachey4, &bmpdrachenteil1),
             einzelbild(drachenaktiv, drachex5, drachey5, &bmpdrachenteil1),
             bildfolge(gegnerschussaktiv, gegnerschussx, gegnerschussy, bmpgegnerschuss,
                       gegnerschussindex),
             bildfolge(gegnerschussaktiv3, gegnerschussx3, gegnerschussy3, bmpgegnerschuss3,
                       gegnerschussindex3)});
    schicht(1, {einzelbild(&kristallaktiv, &kristallx, &kristally, &bmpkristall1)});
    schicht(1, {einzelbild(&dragonaktiv, &dragonx, &dragony, &bmpdragon)});
    // The image follows the animation counter, not the boss's clock.
    schicht(1, {bildfolge(&frankenaktiv, &frankenx, &frankeny, bmpfrankenstein,
                          &frankenindexcounter)});
    schicht(1, {einzelbild(&schaedelaugeaktiv, &augex, &augey, &bmpschaedelauge)});
    schicht(AUGENWURM_SLOTS,
            {einzelbild(schaedelaugenwurmaktiv, schaedelaugenwurmx, schaedelaugenwurmy,
                        &bmpschaedelteil),
             bildfolge(minenschussaktiv, minenschussx, minenschussy, bmpminenschuss,
                       minenschussindex)});
    schicht(1, {einzelbild(&schaedelaktiv, &schaedelx, &schaedely, &bmpschaedel)});
    schicht(1, {bildfolge(&mineaktiv, &minex, &miney, bmpmine, &mineindex)});
    schicht(1, {bildfolge(&schildaktiv, &schildx, &schildy, bmpxschild, &schildindex)});
    schicht(PARTIKEL_SLOTS,
            {bildfolge(partikelaktiv, partikelx, partikely, bmppartikel, partikelindex),
             bildfolge(meteoraktiv, meteorx, meteory, bmpmeteor, meteorindex),
             einzelbild(drachenschussaktiv, drachenschussx, drachenschussy, &bmpdrachenschuss),
             bildfolge(cashaktiv, cashx, cashy, bmpcash, cashindex),
             einzelbild(mauergegneraktiv, mauergegnerx, mauergegnery, &bmpquadrat)});

    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpschiff[schiffindex], screen);

    // The heads-up frame covers whatever reaches into the top band, the ship included.
    anzeige();
    texte_freigeben();
}
