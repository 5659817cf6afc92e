#include "game/gamestep.h"

#include <sstream>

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
#include "game/levels.h"
#include "game/state.h"

int schiffindex = 0;
SDL_Surface* ttfpunkte = nullptr;
SDL_Surface* ttfcash = nullptr;
SDL_Surface* ttfschild = nullptr;
SDL_Surface* ttflevel = nullptr;
SDL_Surface* ttfschusslevel = nullptr;
SDL_Surface* ttfleben = nullptr;

namespace {

// Label and value into the text's stream, rendered as a whole. The streams keep their
// default format, so floats print with six significant digits and no trailing zeros.
template <typename T>
SDL_Surface* anzeigetext(std::stringstream& strom, const char* label, T wert) {
    strom << label << wert;
    return TTF_RenderText_Solid(font, strom.str().c_str(), textColor);
}

}  // namespace

void berechneindexe() {
    schiffindex += 1;
    if (schiffindex == 10) schiffindex = 0;
    levelindexcounter += 1;
}

void berechneschiffstatus() {
    // However deep the shield fell, one life per frame at most.
    if (schild < 0) {
        leben -= 1;
        schild = 100;
    }
    if (leben < 0) gameoveraktiv = true;
}

void berechnungen() {
    // The shots move before the ship does and before new ones are placed.
    schussberechnung();

    // The top bound is 45, not the pointer's 5: the ship stays below the heads-up band.
    if (hoch && ypos >= 45) ypos -= 5;
    if (runter && ypos <= 230) ypos += 5;
    if (rechts && xpos <= 300) xpos += 5;
    if (links && xpos >= 5) xpos -= 5;

    if (feuer) schussinit();

    // The script sees the clock before berechneindexe ticks it.
    levelberechnung();
    meteorberechnung();
    berechneindexe();
    berechneexplosion();
    partikelmeteorberechnung();
    cashberechnung();
    berechneschiffstatus();
    xschildberechnung();
    gegnerschussberechnung();
    berechnegegner();
    berechnegegner2();
    berechnekillerei();
    berechnepowerupinit();
    berechnemine();
    minenschussberechnung();
    frankenberechnung();
    berechneschaedel();
    kristallberechnung();
    drachenberechnung();
    drachenschussberechnung();
    gegnerschussberechnung3();
    mauergegnerberechnung();
    berechnedragon();

    // Rendered after every update, so they show this frame's values.
    ttfpunkte = anzeigetext(strpunkte, "Punkte: ", punkte);
    ttfcash = anzeigetext(strcash, "Cash: ", geldbeutel);
    ttfschild = anzeigetext(strschild, "Shield: ", schild);
    ttflevel = anzeigetext(strlevel, "Level: ", level);
    ttfschusslevel = anzeigetext(strschusslevel, "PwSht: ", schusslevel);
    ttfleben = anzeigetext(strleben, "Extlife: ", leben);

    for (std::stringstream* strom :
         {&strpunkte, &strcash, &strschild, &strlevel, &strschusslevel, &strleben})
        strom->str("");
}
