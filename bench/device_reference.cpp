// orbalune_device_reference: what the screen of a device run must show, from the real frame
// function with the dummy driver (scripts/cross/device-run.py compares a machine's screen
// with it).
//
//   orbalune_device_reference OUTPUT_DIR    writes
//     menu.bmp          the menu's first frame, before any input
//     menu-buttons.bmp  white where the four buttons are still: opaque in their images and
//                       never touched by the moving title or texts during a whole menu cycle
//     menu-pointer.bmp  the same for the pointer at its starting place
//     play.bmp          the first frame of play after Start was clicked
//     play-still.bmp    white where the heads-up band's frame is opaque, free of its texts and
//                       segments (whose glyphs another font build may draw apart) and the
//                       same through the first frames of play, fire held and released
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SDL.h"
#include "SDL_mixer.h"
#include "SDL_ttf.h"

#include "game/assets.h"
#include "game/frame.h"
#include "game/menu.h"
#include "game/startup.h"
#include "game/state.h"
#include "scene.h"

namespace {

std::string out_dir;

// The help text runs from 0 to its wrap (1500 frames), then a whole lap from the right
// edge (1620); the title's bounce and animation repeat far sooner.
const int MENU_CYCLE = 1500 + 1620 + 10;
// Frames of play with fire held, then released: longer than the device run stays there.
const int PLAY_FIRE = 150, PLAY_IDLE = 150;

void save(SDL_Surface* s, const char* name) {
    const std::string path = out_dir + "/" + name + ".bmp";
    if (SDL_SaveBMP(s, path.c_str()) != 0) {
        std::fprintf(stderr, "orbalune_device_reference: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 2: return *reinterpret_cast<const Uint16*>(p);
        case 4: return *reinterpret_cast<const Uint32*>(p);
        default: return static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
    }
}

// Which screen pixels are still, as a set over the 320x240 screen.
struct Mask {
    std::vector<bool> on = std::vector<bool>(SCREEN_WIDTH * SCREEN_HEIGHT, false);

    // Where IMAGE at X, Y is fully opaque: there the screen shows its colour whatever lies
    // below, through any blitter.
    void add_opaque(SDL_Surface* image, int x, int y) {
        SDL_LockSurface(image);
        for (int iy = 0; iy < image->h; ++iy)
            for (int ix = 0; ix < image->w; ++ix) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(pixel(image, ix, iy), image->format, &r, &g, &b, &a);
                const int sx = x + ix, sy = y + iy;
                if (a == 255 && sx >= 0 && sx < SCREEN_WIDTH && sy >= 0 && sy < SCREEN_HEIGHT)
                    on[sy * SCREEN_WIDTH + sx] = true;
            }
        SDL_UnlockSurface(image);
    }

    // Drops every pixel where the screen differs from FIRST (a copy of an earlier frame).
    void keep_unchanged(SDL_Surface* first) {
        SDL_LockSurface(screen);
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (pixel(screen, x, y) != pixel(first, x, y)) on[y * SCREEN_WIDTH + x] = false;
        SDL_UnlockSurface(screen);
    }

    void clear_box(int x, int y, int w, int h) {
        for (int sy = y; sy < y + h; ++sy)
            for (int sx = x; sx < x + w; ++sx)
                if (sx >= 0 && sx < SCREEN_WIDTH && sy >= 0 && sy < SCREEN_HEIGHT)
                    on[sy * SCREEN_WIDTH + sx] = false;
    }

    // Drops the heads-up texts and segments the current state draws.
    void clear_heads_up() {
        const DrawList d = current_draw_list();
        for (const TextBlit& t : d.texts) {
            int w = 0, h = 0;
            if (TTF_SizeText(font, t.text.c_str(), &w, &h) != 0) std::exit(1);
            clear_box(t.x, t.y, w, h);
        }
        for (const Blit& b : d.bars) clear_box(b.x, b.y, b.image->w, b.image->h);
    }

    void save_as(const char* name) const {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 24,
                                              0xff, 0xff00, 0xff0000, 0);
        if (s == nullptr) std::exit(1);
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
                p[0] = p[1] = p[2] = on[y * SCREEN_WIDTH + x] ? 255 : 0;
            }
        save(s, name);
        SDL_FreeSurface(s);
    }
};

SDL_Surface* copy_of_screen() {
    SDL_Surface* c = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    if (c == nullptr) std::exit(1);
    return c;
}

void next_frame() {
    if (frame() != FRAME_NEXT) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    out_dir = argv[1];
    headless_environment();
    if (!start_up()) return 1;

    next_frame();
    save(screen, "menu");
    SDL_Surface* first = copy_of_screen();
    Mask buttons, pointer;
    buttons.add_opaque(bmpstart, static_cast<int>(startx), static_cast<int>(starty));
    buttons.add_opaque(bmphighscore, static_cast<int>(highscorex), static_cast<int>(highscorey));
    buttons.add_opaque(bmpinfo, static_cast<int>(infox), static_cast<int>(infoy));
    buttons.add_opaque(bmpquit, static_cast<int>(quitx), static_cast<int>(quity));
    pointer.add_opaque(bmpmaus, static_cast<int>(xpos), static_cast<int>(ypos));
    for (int i = 0; i < MENU_CYCLE; ++i) {
        next_frame();
        buttons.keep_unchanged(first);
        pointer.keep_unchanged(first);
    }
    SDL_FreeSurface(first);
    buttons.save_as("menu-buttons");
    pointer.save_as("menu-pointer");

    // Fire over Start, as the device run clicks it.
    xpos = startx + 60;
    ypos = starty + 5;
    feuer = true;
    next_frame();
    if (menueaktiv) {
        std::fprintf(stderr, "orbalune_device_reference: Start did not start the game\n");
        return 1;
    }
    save(screen, "play");
    first = copy_of_screen();
    Mask band;
    band.add_opaque(bmpschiffstatus, 0, 0);
    band.clear_heads_up();
    for (int i = 0; i < PLAY_FIRE + PLAY_IDLE; ++i) {
        feuer = i < PLAY_FIRE;
        next_frame();
        band.keep_unchanged(first);
        band.clear_heads_up();
    }
    SDL_FreeSurface(first);
    band.save_as("play-still");

    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
