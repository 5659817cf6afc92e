/*
 * Measures elapsed milliseconds as the difference between SDL's tick counter and a stored start.
 * The two flags decide which stored value counts: start_tick while running, paused_tick while
 * paused.
 */
#include "game/timer.h"

#include "SDL.h"

Timer::Timer() : start_tick(0), paused_tick(0), pause_flag(false), start_flag(false) {}

void Timer::start() {
    start_flag = true;
    pause_flag = false;
    start_tick = static_cast<int>(SDL_GetTicks());
}

void Timer::stop() {
    start_flag = false;
    pause_flag = false;
}

void Timer::pause() {
    if (start_flag && !pause_flag) {
        pause_flag = true;
        paused_tick = static_cast<int>(SDL_GetTicks()) - start_tick;
    }
}

void Timer::unpause() {
    if (pause_flag) {
        pause_flag = false;
        // Shifts the start by the pause: frozen at 500, resumed at tick 2000, it becomes 1500.
        start_tick = static_cast<int>(SDL_GetTicks()) - paused_tick;
        paused_tick = 0;
    }
}

int Timer::get_ticks() {
    if (!start_flag) return 0;
    if (pause_flag) return paused_tick;
    return static_cast<int>(SDL_GetTicks()) - start_tick;
}

bool Timer::is_started() { return start_flag; }

bool Timer::is_paused() { return pause_flag; }
