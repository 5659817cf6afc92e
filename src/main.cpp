#include "game/frame.h"
#include "game/startup.h"
#include "game/timer.h"

namespace {

// Start-up and the frame loop; returns the status the process ends with.
int run() {
    Timer fps;
    if (!start_up()) return 1;
    for (;;) {
        fps.start();
        const FrameOutcome outcome = frame();
        if (outcome != FRAME_NEXT) return outcome == FRAME_QUIT ? 0 : 1;
        // No catch-up: a slow frame slows the game.
        SDL_Delay(frame_pause(fps.get_ticks()));
    }
}

}  // namespace

int main(int, char**) {
    const int status = run();
    // Every way out passes here, a failed start included.
    shut_down();
    return status;
}
