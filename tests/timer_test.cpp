#include <gtest/gtest.h>

#include "SDL.h"
#include "game/timer.h"

TEST(Timer, ReadsZeroUntilStarted) {
    Timer t;
    EXPECT_FALSE(t.is_started());
    EXPECT_FALSE(t.is_paused());
    EXPECT_EQ(t.get_ticks(), 0);
}

TEST(Timer, PauseFreezesAndUnpauseResumesWithoutTheGap) {
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    Timer t;
    t.start();
    SDL_Delay(30);
    t.pause();
    const int frozen = t.get_ticks();
    EXPECT_GE(frozen, 30);
    EXPECT_TRUE(t.is_paused());
    SDL_Delay(200);
    EXPECT_EQ(t.get_ticks(), frozen);  // no time passes while paused
    const Uint32 unpaused_at = SDL_GetTicks();
    t.unpause();
    EXPECT_FALSE(t.is_paused());
    const int resumed = t.get_ticks();
    const int since_unpause = static_cast<int>(SDL_GetTicks() - unpaused_at);
    // Only the time since the unpause counts, however long this machine took for it.
    EXPECT_GE(resumed, frozen);
    EXPECT_LE(resumed, frozen + since_unpause);
    SDL_Quit();
}

TEST(Timer, PauseAndUnpauseOnlyActInTheRightState) {
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    Timer t;
    t.pause();  // not started: nothing
    EXPECT_FALSE(t.is_paused());
    t.unpause();  // not paused: nothing
    EXPECT_FALSE(t.is_paused());
    t.start();
    t.pause();
    t.stop();
    EXPECT_FALSE(t.is_started());
    EXPECT_FALSE(t.is_paused());
    EXPECT_EQ(t.get_ticks(), 0);
    t.start();  // start clears a pause
    EXPECT_FALSE(t.is_paused());
    SDL_Quit();
}
