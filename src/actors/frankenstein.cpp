#include "actors/frankenstein.h"

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"

bool frankenaktiv;
float frankenx, frankeny;
int frankenschild;
int frankenindex;
int frankenindexcounter;

namespace {

const int FRANKEN_BILDER = 15;

// The patrol loop: four legs of 51 frames; a shot every 10 frames after a leg's first.
struct Frankenbein {
    int von;
    float dx, dy;
};
const Frankenbein FRANKENRUNDE[] = {
    {256, -2.5f, 0.5f},
    {307, 0.0f, -0.5f},
    {358, 2.5f, 0.5f},
    {409, 0.0f, -0.5f},
};
const int BEINLAENGE = 51;

// The death run's bursts: clock and offset from the boss's corner.
struct Frankenknall {
    int uhr;
    float dx, dy;
};
const Frankenknall FRANKENKNAELLE[] = {
    {505, 30, 85}, {515, 45, 95}, {525, 45, 105}, {545, 60, 105}, {565, 75, 105}, {585, 75, 125},
};
const int LETZTER_KNALL = 585;

// One burst of the dying boss: explosion, cash, debris, the bang, 350 points.
void frankenknall(float px, float py) {
    initexplosion(px, py);
    initcash(px, py, 50);
    partikelmeteorinit(px, py);
    effektsound(blast);
    punkte += 350;
}

// Raw pixel access for the frame preparation; the surface must be locked.
Uint8* pixel_address(SDL_Surface* s, int px, int py) {
    return static_cast<Uint8*>(s->pixels) + py * s->pitch + px * s->format->BytesPerPixel;
}

Uint32 read_pixel(SDL_Surface* s, int px, int py) {
    const Uint8* p = pixel_address(s, px, py);
    switch (s->format->BytesPerPixel) {
        case 1: return *p;
        case 2: return *reinterpret_cast<const Uint16*>(p);
        case 3: return SDL_BYTEORDER == SDL_BIG_ENDIAN ? (p[0] << 16 | p[1] << 8 | p[2])
                                                       : (p[0] | p[1] << 8 | p[2] << 16);
        default: return *reinterpret_cast<const Uint32*>(p);
    }
}

void write_pixel(SDL_Surface* s, int px, int py, Uint32 value) {
    Uint8* p = pixel_address(s, px, py);
    switch (s->format->BytesPerPixel) {
        case 1: *p = Uint8(value); break;
        case 2: *reinterpret_cast<Uint16*>(p) = Uint16(value); break;
        case 3:
            for (int k = 0; k < 3; ++k)
                p[k] = Uint8(value >> (SDL_BYTEORDER == SDL_BIG_ENDIAN ? 16 - 8 * k : 8 * k));
            break;
        default: *reinterpret_cast<Uint32*>(p) = value; break;
    }
}

void frankenpatrouille() {
    for (const Frankenbein& b : FRANKENRUNDE) {
        const int schritt = frankenindex - b.von;
        if (schritt < 0 || schritt >= BEINLAENGE) continue;
        // Fired from the position before this frame's move.
        if (schritt > 0 && schritt % 10 == 0) initgegnerschuss3(frankenx + 15, frankeny + 65);
        frankenx += b.dx;
        frankeny += b.dy;
    }
    // The turning frame: no move, no shot, the loop starts again next frame.
    if (frankenindex == 460) frankenindex = 255;
}

}  // namespace

void initfranken() {
    frankenaktiv = true;
    frankeny = 40;
    frankenx = 200;
    frankenschild = 500;
    frankenindex = 0;
    frankenindexcounter = 0;
}

void frankenberechnung() {
    if (!frankenaktiv) return;
    frankenindexcounter += 1;
    if (frankenindexcounter == 15) frankenindexcounter = 0;
    frankenindex += 1;

    // Fade-in over 255 frames; the frames keep the last alpha afterwards.
    if (frankenindex < 256) {
        for (SDL_Surface* bild : bmpfrankenstein)
            if (bild != nullptr) SDL_SetAlpha(bild, SDL_SRCALPHA, Uint8(frankenindex & 0xFF));
    }

    frankenpatrouille();

    // Shots pass through while it fades in; the hit box is over its body.
    if (frankenindex > 254) schusseinschlag(frankenx + 10, frankeny + 45, 25, 50, frankenschild);

    if (frankenschild <= 0 && frankenindex < 500) frankenindex = 500;

    // Death run: the clock runs at double speed, frozen in place, bursting at fixed clocks.
    if (frankenindex >= 500) {
        frankenindex += 1;
        for (const Frankenknall& k : FRANKENKNAELLE)
            if (frankenindex == k.uhr) frankenknall(frankenx + k.dx, frankeny + k.dy);
        if (frankenindex == LETZTER_KNALL) frankenaktiv = false;
    }
}

void frankenbilder_vorbereiten() {
    for (SDL_Surface*& bild : bmpfrankenstein) {
        // Missing frames stay missing; frames already without an alpha channel are done.
        if (bild == nullptr || bild->format->Amask == 0) continue;
        SDL_Surface* flach = SDL_DisplayFormat(bild);
        if (flach == nullptr) continue;

        // Magenta marks the see-through pixels; an opaque pixel of that very value moves
        // by one step of blue so it does not vanish.
        const Uint32 schluessel = SDL_MapRGB(flach->format, 255, 0, 255);
        const Uint32 blauschritt = flach->format->Bmask & (~flach->format->Bmask + 1);
        SDL_LockSurface(bild);
        SDL_LockSurface(flach);
        for (int zy = 0; zy < bild->h; ++zy) {
            for (int zx = 0; zx < bild->w; ++zx) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(read_pixel(bild, zx, zy), bild->format, &r, &g, &b, &a);
                Uint32 wert = read_pixel(flach, zx, zy);
                if (a == 0)
                    wert = schluessel;
                else if (wert == schluessel)
                    wert ^= blauschritt;
                write_pixel(flach, zx, zy, wert);
            }
        }
        SDL_UnlockSurface(flach);
        SDL_UnlockSurface(bild);
        SDL_SetColorKey(flach, SDL_SRCCOLORKEY, schluessel);
        SDL_FreeSurface(bild);
        bild = flach;
    }
}
