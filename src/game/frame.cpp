#include "game/frame.h"

#include "SDL_mixer.h"

#include "game/assets.h"
#include "game/endscreens.h"
#include "game/gamestep.h"
#include "game/highscore.h"
#include "game/menu.h"
#include "game/shop.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/victory.h"
#include "game/world.h"

SDL_Event event;
#ifdef ORBALUNE_GP2X
SDL_Joystick* joystick = nullptr;
#endif

bool start_up() {
    if (!init()) return false;
#ifdef ORBALUNE_GP2X
    joystick = SDL_JoystickOpen(0);
#endif
    if (!load_files()) return false;
    dateioeffnen();
    leben = 5;
    level = 1;
    geldbeutel = 500;
    SDL_Delay(20);
    menueinit();
    menueaktiv = true;
    Mix_HaltMusic();
    Mix_PlayMusic(menuesound, -1);
    return true;
}

void menueanheben() {
    // The victory screen and the name entry run only while the menu is down and no menu
    // button acts while they are up; raising the menu over them would leave no way out.
    // They stay in front and end through their own course (the victory's last frame,
    // the name entry's OK).
    if (!gewonnen && !eingabeaktiv) menueaktiv = true;
    infoaktiv = false;
    highscoreaktiv = false;
    gameoveraktiv = false;
}

#ifdef ORBALUNE_GP2X
void handle_event(const SDL_Event& e) {
    if (e.type != SDL_JOYBUTTONDOWN && e.type != SDL_JOYBUTTONUP) return;
    const bool held = e.type == SDL_JOYBUTTONDOWN;
    switch (e.jbutton.button) {
        case 0: hoch = held; break;
        case 4: runter = held; break;
        case 6: rechts = held; break;
        case 2: links = held; break;
        // Diagonals set and clear both of their directions.
        case 1: hoch = links = held; break;
        case 3: runter = links = held; break;
        case 5: runter = rechts = held; break;
        case 7: hoch = rechts = held; break;
        case 8:
        case 9:
            if (held) menueanheben();
            break;
        case 12:
        case 13:
        case 14:
        case 15: feuer = held; break;
        default: break;
    }
}
#else
void handle_event(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const bool held = e.type == SDL_KEYDOWN;
    switch (e.key.keysym.sym) {
        case SDLK_UP: hoch = held; break;
        case SDLK_DOWN: runter = held; break;
        case SDLK_RIGHT: rechts = held; break;
        case SDLK_LEFT: links = held; break;
        case SDLK_ESCAPE:
        case SDLK_RETURN:
            if (held) menueanheben();
            break;
        case SDLK_SPACE:
        case SDLK_LALT:
        case SDLK_LCTRL:
        case SDLK_LSHIFT:
        case SDLK_HOME:
        case SDLK_END:
        case SDLK_PAGEDOWN:
        case SDLK_PAGEUP: feuer = held; break;
        default: break;
    }
}
#endif

void bewegemaus() {
    if (hoch && ypos >= 5) ypos -= 5;
    if (runter && ypos <= 230) ypos += 5;
    if (rechts && xpos <= 300) xpos += 5;
    if (links && xpos >= 5) xpos -= 5;
}

FrameOutcome run_blocks() {
    // Each guard is read when its block is reached: a flag changed by an earlier block
    // already counts for the later ones.
    if (eingabeaktiv) eingabesteuerung();
    if (infoaktiv) infosteuerung();
    if (highscoreaktiv) highscoresteuerung();
    if (menueaktiv && menuesteuerung()) return FRAME_QUIT;
    if (shopaktiv) shopblock();
    if (!menueaktiv && !infoaktiv && !highscoreaktiv && !eingabeaktiv && !gameoveraktiv &&
        !shopaktiv && !gewonnen) {
        berechnungen();
        weltzeichnen();
    }
    if (eingabeaktiv && !menueaktiv) eingabezeichnen();
    // A game lost in the step that also won it shows the victory first; the victory's
    // end hands over to the game-over screen as usual.
    if (gameoveraktiv && !menueaktiv && !gewonnen) gameoverzeichnen();
    if (infoaktiv && !menueaktiv) infozeichnen();
    if (menueaktiv) menuezeichnen();
    if (highscoreaktiv && !menueaktiv) highscorezeichnen();
    if (gewonnen && !menueaktiv) gewonnenblock();
    return FRAME_NEXT;
}

FrameOutcome frame() {
    while (SDL_PollEvent(&event)) handle_event(event);
    const FrameOutcome outcome = run_blocks();
    if (outcome != FRAME_NEXT) return outcome;
    if (SDL_Flip(screen) == -1) return FRAME_FLIP_FAILED;
    return FRAME_NEXT;
}

int frame_pause(int ticks) {
    int wait = 1000 / FRAMES_PER_SECOND - ticks;
    if (wait < 2) wait = 1;
    return wait;
}
