// Frames of the real loop for the memory check (scripts/memory-check.sh runs this test
// under valgrind twice, with N and with 2N frames, and compares the heap left at the
// end). On its own it is a short smoke run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

#include "game/assets.h"
#include "game/frame.h"
#include "game/state.h"
#include "support/autopilot.h"
#include "support/scenario.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"

namespace {

// Steers the pointer to (tx, ty) and clicks there; false when it never got there.
bool click_at(double tx, double ty) {
    hold_key(SDLK_SPACE, false);
    for (int i = 0; i < 200; ++i) {
        steer_point(xpos, ypos, tx, ty);
        if (!hoch && !runter && !links && !rechts && std::abs(xpos - tx) < 2.5 &&
            std::abs(ypos - ty) < 2.5) {
            hold_key(SDLK_SPACE, true);
            const bool ok = frame() == FRAME_NEXT;
            hold_key(SDLK_SPACE, false);
            return ok;
        }
        if (frame() != FRAME_NEXT) return false;
    }
    return false;
}

// The game holds its media to the end of the process. Each playing tune's decoder also
// holds buffers whose size depends on how far the mixer's thread has got in real time,
// not on the frames played; freeing everything here leaves only what a frame may have
// lost or kept growing.
void release_media() {
    Mix_HaltMusic();
    for (Mix_Music** track : {&bgm1, &bgm2, &bgm3, &bgm4, &bgm5, &bgm6, &bgm7, &bgm8, &bgm9,
                              &bgm10, &highscoresound, &menuesound, &gameoversound,
                              &infosound, &gewonnensound, &eingabesound}) {
        Mix_FreeMusic(*track);
        *track = nullptr;
    }
    for (Mix_Chunk** chunk : {&laser, &blast, &cashsound}) {
        Mix_FreeChunk(*chunk);
        *chunk = nullptr;
    }
    for (TTF_Font** f : {&font, &fontbig, &fontanzeige}) {
        TTF_CloseFont(*f);
        *f = nullptr;
    }
    free_images();
}

}  // namespace

TEST(MemoryRun, TheScreensThenFramesOfPlay) {
    const char* wanted = std::getenv("ORBALUNE_MEMORY_FRAMES");
    const long frames = wanted != nullptr ? std::atol(wanted) : 200;
    use_headless_sdl();
    {
        GameDir dir;
        ASSERT_TRUE(start_up());
        srand(11);
        // Information and back, highscore and back, then Start.
        ASSERT_TRUE(click_at(160, 157));
        ASSERT_TRUE(infoaktiv);
        ASSERT_EQ(run_frames(50), FRAME_NEXT);
        ASSERT_TRUE(click_at(262, 200));
        ASSERT_TRUE(click_at(160, 97));
        ASSERT_TRUE(highscoreaktiv);
        ASSERT_EQ(run_frames(50), FRAME_NEXT);
        ASSERT_TRUE(click_at(262, 200));
        ASSERT_TRUE(click_at(160, 37));
        ASSERT_FALSE(any_screen());
        leben = 1000;
        for (long n = 0; n < frames; ++n) {
            hold_key(SDLK_SPACE, true);
            steer_ship(n);
            ASSERT_EQ(frame(), FRAME_NEXT);
        }
        EXPECT_FALSE(any_screen());
        release_media();
    }
    shut_down_sdl();
}
