/*
 * Lets tests play whole frames: input goes through SDL's event queue, frame() runs the game, and
 * the results are read from the game's globals. ScreenTest builds the start-up state that the
 * screen tests begin from.
 */
#include "support/scenario.h"

#include "SDL_mixer.h"

#include "game/highscore.h"
#include "game/menu.h"
#include "game/state.h"
#include "support/temp_home.h"
#include "support/sdl_fixture.h"

void drain_events() {
    while (SDL_PollEvent(&event)) handle_event(event);
}

void push_input(SDLKey key, bool down) {
#ifdef ORBALUNE_GP2X
    // Each key maps to one button, and Escape and Return share button 8. Any key not listed counts
    // as fire, so a new key needs its own case.
    int button = -1;
    switch (key) {
        case SDLK_UP: button = 0; break;
        case SDLK_DOWN: button = 4; break;
        case SDLK_RIGHT: button = 6; break;
        case SDLK_LEFT: button = 2; break;
        case SDLK_ESCAPE:
        case SDLK_RETURN: button = 8; break;
        default: button = 12; break;  // fire
    }
    push_button(button, down);
#else
    push_key(key, down);
#endif
}

FrameOutcome click_frame(double x, double y) {
    xpos = x;
    ypos = y;
    push_input(SDLK_SPACE, true);
    const FrameOutcome outcome = frame();
    push_input(SDLK_SPACE, false);
    // Without this the release would still be queued when the next frame starts.
    drain_events();
    return outcome;
}

FrameOutcome run_frames(int n) {
    for (int i = 0; i < n; ++i) {
        const FrameOutcome outcome = frame();
        if (outcome != FRAME_NEXT) return outcome;
    }
    return FRAME_NEXT;
}

bool any_screen() {
    return menueaktiv || infoaktiv || highscoreaktiv || eingabeaktiv || gameoveraktiv ||
           shopaktiv || gewonnen;
}

SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // Zero masks let SDL choose its default 16-bit layout; SDL_MapRGB then uses the surface's own
    // format.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0, 0, 0, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

void stand_in(SDL_Surface*& handle, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // The handle is taken by reference, so the game's own pointer changes; other copies of the old
    // pointer are invalid from here on.
    SDL_FreeSurface(handle);
    handle = solid(w, h, r, g, b);
}

void ScreenTest::SetUp() {
    SdlTest::SetUp();
    load_media();
    // Comes after load_media, because on the handheld it leaves the repo root, and before
    // dateioeffnen, which has to find the new home.
    fresh_home();
    dateioeffnen();
    leben = 5;
    level = 1;
    geldbeutel = 500;
    menueinit();
    menueaktiv = true;
}

void ScreenTest::TearDown() {
    Mix_CloseAudio();
    SdlTest::TearDown();
}

// Touches only the screen flags; lives, level and cash stay as the test left them.
void ScreenTest::back_to_menu() {
    menueaktiv = true;
    infoaktiv = highscoreaktiv = eingabeaktiv = gameoveraktiv = shopaktiv = gewonnen = false;
}
