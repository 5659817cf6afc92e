#include "SDL_mixer.h"

#include "game/frame.h"
#include "game/timer.h"

int main(int, char**) {
    Timer fps;
    if (!start_up()) return 1;
    for (;;) {
        fps.start();
        const FrameOutcome outcome = frame();
        if (outcome != FRAME_NEXT) {
            // The mixer's thread must be gone before the process unloads the libraries it
            // runs in; otherwise the exit itself can crash.
            Mix_CloseAudio();
            return outcome == FRAME_QUIT ? 0 : 1;
        }
        // No catch-up: a slow frame slows the game.
        SDL_Delay(frame_pause(fps.get_ticks()));
    }
}
