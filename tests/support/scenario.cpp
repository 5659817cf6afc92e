#include "support/scenario.h"

#include "game/state.h"
#include "support/sdl_fixture.h"

void drain_events() {
    while (SDL_PollEvent(&event)) handle_event(event);
}

FrameOutcome click_frame(double x, double y) {
    xpos = x;
    ypos = y;
#ifdef ORBALUNE_GP2X
    push_button(12, true);
#else
    push_key(SDLK_SPACE, true);
#endif
    const FrameOutcome outcome = frame();
#ifdef ORBALUNE_GP2X
    push_button(12, false);
#else
    push_key(SDLK_SPACE, false);
#endif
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
