#include "game/startup.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "SDL_image.h"
#include "SDL_mixer.h"
#include "SDL_ttf.h"

#include "game/assets.h"
#include "game/highscore.h"
#include "game/state.h"

namespace {

bool fail(const char* what) {
    // The player must learn why the game did not start; standard output stays reserved
    // for the two loading lines.
    std::fprintf(stderr, "orbalune: %s: %s\n", what, SDL_GetError());
    return false;
}

}  // namespace

bool init() {
    if (SDL_Init(SDL_INIT_EVERYTHING) == -1) return fail("cannot start SDL");
    SDL_ShowCursor(SDL_DISABLE);
    srand(SDL_GetTicks());
    SDL_EnableKeyRepeat(1, 1);
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, 0);
#ifdef ORBALUNE_GP2X
    SDL_ShowCursor(SDL_DISABLE);
#endif
    // Audio is opened before the video mode is checked.
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) == -1)
        return fail("cannot open the audio device");
    if (screen == nullptr) return fail("cannot set the 320x240x16 video mode");
    if (TTF_Init() == -1) return fail("cannot start the font renderer");
    // SDL turns Ctrl+C and SIGTERM into a close request, which the game ignores like the
    // window's close button; the system must still be able to stop the program.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    SDL_WM_SetCaption("DURERADURi orbalune", nullptr);
    inithighscoreingabe();
    return true;
}

SDL_Surface* load_image(const std::string& filename) {
    SDL_Surface* loaded = IMG_Load(filename.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* optimized = SDL_DisplayFormatAlpha(loaded);
    SDL_FreeSurface(loaded);
    return optimized;
}

void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination,
                   SDL_Rect* clip) {
    SDL_Rect offset;
    offset.x = static_cast<Sint16>(x);
    offset.y = static_cast<Sint16>(y);
    offset.w = 0;
    offset.h = 0;
    SDL_BlitSurface(source, clip, destination, &offset);
}

void shut_down() {
    // The mixer counts its openings; the device closes with the last one.
    while (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_CloseAudio();
    SDL_Quit();
}

void clean_up() {
    free_images();
    Mix_FreeChunk(laser);
    Mix_FreeChunk(blast);
    Mix_FreeChunk(cashsound);
    Mix_CloseAudio();
    std::printf("lade Hintergrund...\n");
    SDL_Delay(50);
    TTF_CloseFont(font);
    TTF_CloseFont(fontbig);
    TTF_Quit();
    SDL_Delay(50);
    SDL_Quit();
}
