/*
 * Runs one frame of the shop per shopblock call: pointer and clicks first, then the animation
 * counters, then drawing, so a click shows in the same frame. Clicking an icon only selects:
 * waehlen stores the item in itemnr and its price text in shoptext. The OK button then buys
 * through kaufen, and Exit closes the shop and raises the level. Both variables carry the
 * selection from one frame to the next.
 */
#include "game/shop.h"

#include "game/assets.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/text.h"

int itemnr = 0;
int shopindex = 0;
int shopindexkugeln = 0;
SDL_Surface* ttfshoptext = nullptr;

namespace {

// An open rectangle: a pointer on any of its edges is outside.
bool zeigerin(int links, int oben, int breite, int hoehe) {
    return links < xpos && xpos < links + breite && oben < ypos && ypos < oben + hoehe;
}

// Items 1 to 6: three across, two down, each 40 by 40 from its icon's corner.
struct Item {
    int x, y;
};
const Item ITEMS[6] = {{10, 90}, {50, 90}, {90, 90}, {10, 130}, {50, 130}, {90, 130}};

void meldung(const char* text) {
    // str("") empties the text but leaves the stream's state flags; clear() resets only those.
    shoptext.str("");
    shoptext.clear();
    shoptext << text;
}

// Pays a fixed price if the cash covers it.
bool bezahlen(int preis) {
    if (geldbeutel < preis) return false;
    geldbeutel -= preis;
    return true;
}

// The upgrades cost a float product: compared as float, paid truncated to whole cash.
bool upgradebezahlen(float preis) {
    // At level 3 the price is 750: cash of 749 is refused, 750 leaves 0.
    if (static_cast<float>(geldbeutel) < preis) return false;
    geldbeutel -= static_cast<int>(preis);
    return true;
}

// With itemnr 0 nothing is bought, and a price the cash does not cover leaves the level, lives or
// energy as they were.
void kaufen() {
    switch (itemnr) {
        case 1:
            if (upgradebezahlen(schusslevel * 250)) schusslevel += 1.0f;
            break;
        case 2:
            if (bezahlen(5000)) leben += 1;
            break;
        case 3:
            if (upgradebezahlen(schildlevel * 250)) schildlevel += 1.0f;
            break;
        case 4:
            if (bezahlen(1000)) schussenergie += 2000.0f;
            break;
        case 5:
            if (bezahlen(2000)) schussenergie += 5000.0f;
            break;
        case 6:
            if (bezahlen(3500)) schussenergie += 10000.0f;
            break;
        default: break;
    }
}

void waehlen(int item) {
    itemnr = item;
    shoptext.str("");
    shoptext.clear();
    // The prices of the two upgrades are float products in the stream's default format.
    switch (item) {
        case 1:
            shoptext << "Powershot Upgrade C=" << schusslevel * 250 << "!";
            // The limit is enforced here and not in kaufen: dropping the selection leaves OK
            // nothing to buy. The exact float comparison works because each purchase adds a whole
            // 1.0.
            if (schusslevel == SCHUSSLEVEL_MAX) {
                meldung("Powershoot is at maximum! Select Item!");
                itemnr = 0;
            }
            break;
        case 2: shoptext << "Extralife C=5000!"; break;
        case 3: shoptext << "Shield Upgrade C=" << schildlevel * 250 << "!"; break;
        case 4: shoptext << "Energy 2000 C=1000!"; break;
        case 5: shoptext << "Energy 5000 C=2000!"; break;
        case 6: shoptext << "Energy 10000 C=3500!"; break;
        default: break;
    }
}

void shopklicks() {
    if (zeigerin(185, 190, 60, 30)) {
        kaufen();
        meldung("Select Item!");
        // feuer stays set while the key is held, so this runs again each frame. Without the reset
        // one long press would keep buying, and could carry the shot level past its maximum.
        itemnr = 0;
    }
    if (zeigerin(245, 190, 60, 30)) {
        shopaktiv = false;
        level += 1;
    }
    // Neighbouring icons share an edge that belongs to neither: x = 50 selects neither item 1 nor
    // item 2.
    for (int i = 0; i < 6; ++i)
        if (zeigerin(ITEMS[i].x, ITEMS[i].y, 40, 40)) waehlen(i + 1);
}

void shopzeichnen() {
    bildschirmschwarz();
    apply_surface(0, 0, bmpshop, screen);
    apply_surface(185, 190, bmpbuttonok, screen);
    apply_surface(245, 190, bmpbuttonexit, screen);
    apply_surface(210, 90, bmpschiff[0], screen);
    apply_surface(10, 90, bmpshopschuss[shopindexkugeln], screen);
    apply_surface(50, 90, bmpshopschiff[shopindexkugeln], screen);
    apply_surface(90, 90, bmpshopschild[shopindexkugeln], screen);
    apply_surface(10, 130, bmpshope[shopindexkugeln], screen);
    apply_surface(50, 130, bmpshope[shopindexkugeln], screen);
    apply_surface(90, 130, bmpshope[shopindexkugeln], screen);
    // An empty message renders to no surface; drawing and freeing that do nothing.
    ttfshoptext = TTF_RenderText_Solid(font, shoptext.str().c_str(), textColor);
    apply_surface(60, 190, ttfshoptext, screen);
    apply_surface(10, 20, bmpcash[shopindex], screen);
    SDL_FreeSurface(ttfshoptext);
    ttfshoptext = nullptr;
    strgeldbeutel << "Cash: " << ITS(geldbeutel);
    schreibetext(font, strgeldbeutel.str(), 35, 15);
    // The stream is global, so text left in it would be drawn again in front of the next frame's
    // amount.
    strgeldbeutel.str("");
    strgeldbeutel.clear();
    // Drawn last so the pointer stays above icons and text.
    apply_surface(static_cast<int>(xpos), static_cast<int>(ypos), bmpmaus, screen);
}

}  // namespace

void shopblock() {
    bewegemaus();
    if (feuer) shopklicks();
    shopindex += 1;
    if (shopindex == 15) shopindex = 0;
    shopindexkugeln += 1;
    if (shopindexkugeln == 10) shopindexkugeln = 0;
    shopzeichnen();
}
