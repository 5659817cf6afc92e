// orbalune_shots: pictures of the real game for the docs. Runs the real frame function
// headless, with the game state set to reach each scene, and saves the screen as BMP.
//
//   orbalune_shots OUTPUT_DIR    writes menu.bmp, play.bmp, shop.bmp, boss.bmp, victory.bmp,
//                                and worst-case.bmp
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SDL.h"
#include "SDL_mixer.h"

#include "actors/frankenstein.h"
#include "actors/meteors.h"
#include "game/frame.h"
#include "game/menu.h"
#include "game/reset.h"
#include "game/shop.h"
#include "game/startup.h"
#include "game/assets.h"
#include "game/state.h"
#include "scene.h"

namespace {

std::string out_dir;

void save(const char* name) {
    const std::string path = out_dir + "/" + name + ".bmp";
    if (SDL_SaveBMP(screen, path.c_str()) != 0) {
        std::fprintf(stderr, "orbalune_shots: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void key(SDLKey k, bool down) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}

// Frames of play that neither end the game nor the level.
void play(int frames) {
    for (int i = 0; i < frames; ++i) {
        keep_scene_alive(levelindexcounter);
        // Lives and energy as a player would have them.
        leben = 3;
        if (schussenergie < 600) schussenergie = 600;
        if (frame() != FRAME_NEXT) std::exit(1);
    }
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
    srand(7);

    // The title menu, its title bounced a while.
    for (int i = 0; i < 40; ++i) frame();
    save("menu");

    // Start clicked; level 3 a little before its first wave, fire held, the ship weaving.
    xpos = startx + 10;
    ypos = starty + 10;
    key(SDLK_SPACE, true);
    frame();
    xpos = 30;
    ypos = 120;
    level = 3;
    levelindexcounter = 440;
    for (int i = 0; i < 4; ++i) {
        key(i % 2 ? SDLK_DOWN : SDLK_UP, true);
        play(20);
        key(i % 2 ? SDLK_DOWN : SDLK_UP, false);
    }
    play(12);
    save("play");
    key(SDLK_SPACE, false);
    play(1);

    // The shop after level 5, some cash earned, the pointer on the shot upgrade.
    geldbeutel = 2750;
    shopaktiv = true;
    xpos = 30;
    ypos = 110;
    for (int i = 0; i < 25; ++i) frame();
    save("shop");

    // Frankenstein, faded in and on patrol, under fire.
    shopaktiv = false;
    level = 9;
    levelindexcounter = 1600;
    xpos = 30;
    ypos = 150;
    SDL_FreeSurface(bmpbackground);
    bmpbackground = load_image("data/bild9.jpg");
    initfranken();
    key(SDLK_SPACE, true);
    play(300);
    save("boss");
    key(SDLK_SPACE, false);
    play(1);

    // The victory: star field, thank-you line and the cast roll under way.
    gewonnen = true;
    for (int i = 0; i < 160; ++i) frame();
    save("victory");

    // The benchmark's worst case: every pool slot and every boss on screen at once.
    gewonnen = false;
    build_worst_case_scene();
    frame();
    save("worst-case");

    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}
