#include "game/frame.h"
#include "game/timer.h"

int main(int, char**) {
    Timer fps;
    if (!start_up()) return 1;
    for (;;) {
        fps.start();
        const FrameOutcome outcome = frame();
        if (outcome == FRAME_QUIT) return 0;
        if (outcome == FRAME_FLIP_FAILED) return 1;
        // No catch-up: a slow frame slows the game.
        SDL_Delay(frame_pause(fps.get_ticks()));
    }
}
