/*
 * Checks the victory screen: the star field and scrolling line that sternenfeldberechnung advances
 * once per call, and the frame sequence from winning to game over and the menu. The StarField
 * tests call the calculation directly on the game's globals, without SDL. The first of them and
 * the scrolling test set nothing up, so they need those globals at their starting values. The
 * Victory tests start from ScreenTest and run whole frames, except the drawing test, which calls
 * gewonnenblock itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/assets.h"
#include "game/endscreens.h"
#include "game/frame.h"
#include "game/state.h"
#include "game/victory.h"
#include "support/scenario.h"
#include "support/sdl_fixture.h"

TEST(StarField, OneStarAFrameFromTheCentreInTheLowestFreeSlot) {
    srand(7);
    sternenfeldberechnung();
    EXPECT_TRUE(sternenfeldaktiv[0]);
    EXPECT_FALSE(sternenfeldaktiv[1]);
    EXPECT_EQ(sternenfeldgewonnenx[0], 160);
    EXPECT_EQ(sternenfeldgewonneny[0], 120);
    // Speeds are random, so they are read back here and the next position is worked out from them.
    const float vx = sternenfeldgewonnenvx[0], vy = sternenfeldgewonnenvy[0];
    sternenfeldberechnung();
    // Existing stars move before the new one is placed: star 0 has made one step while star 1
    // still sits in the centre.
    EXPECT_EQ(sternenfeldgewonnenx[0], 160 + vx);
    EXPECT_EQ(sternenfeldgewonneny[0], 120 + vy);
    EXPECT_TRUE(sternenfeldaktiv[1]);
    EXPECT_EQ(sternenfeldgewonnenx[1], 160);
}

TEST(StarField, SpeedsAreWholeNeverZeroAndWithinMinusEightToSeven) {
    srand(12345);
    int ones = 0, draws = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        sternenfeldberechnung();
        int active = 0;
        for (int i = 0; i < STERNE; ++i) {
            if (!sternenfeldaktiv[i]) continue;
            ++active;
            for (float v : {sternenfeldgewonnenvx[i], sternenfeldgewonnenvy[i]}) {
                ASSERT_NE(v, 0);
                ASSERT_GE(v, -8);
                ASSERT_LE(v, 7);
                // Speeds are floats; comparing with the truncated value proves there is no
                // fraction.
                ASSERT_EQ(v, static_cast<int>(v));
            }
        }
        ASSERT_LE(active, STERNE);
        // The star started this frame, if any, sits in the centre.
        for (int i = 0; i < STERNE; ++i)
            if (sternenfeldaktiv[i] && sternenfeldgewonnenx[i] == 160 &&
                sternenfeldgewonneny[i] == 120) {
                // As no speed is zero, a star leaves the centre on its first move, so each new
                // star is counted just once.
                ++draws;
                ones += sternenfeldgewonnenvx[i] == 1;
            }
    }
    // 14 of the 80 values give 1: the most frequent speed by far.
    EXPECT_GT(ones * 80, draws * 10);
}

TEST(StarField, AStarStaysWhileInsideTheBoundsEndsIncluded) {
    // Each pair steps onto a bound and then one past it: -19 - 1 = -20 stays and -21 goes, 319 + 1
    // = 320 stays and 321 goes. For y the bounds are -20 and 240.
    struct Case { float x, y, vx, vy; bool stays; } cases[] = {
        {-19, 100, -1, 1, true},  {-19, 100, -2, 1, false}, {319, 100, 1, 1, true},
        {319, 100, 2, 1, false},  {100, 239, 1, 1, true},   {100, 239, 1, 2, false},
        {100, -19, 1, -1, true},  {100, -19, 1, -2, false},
    };
    for (const Case& c : cases) {
        for (bool& a : sternenfeldaktiv) a = false;
        // Slot 5, so the new star of this frame goes to slot 0 and does not hide the result.
        sternenfeldaktiv[5] = true;
        sternenfeldgewonnenx[5] = c.x;
        sternenfeldgewonneny[5] = c.y;
        sternenfeldgewonnenvx[5] = c.vx;
        sternenfeldgewonnenvy[5] = c.vy;
        sternenfeldberechnung();
        EXPECT_EQ(sternenfeldaktiv[5], c.stays) << c.x << "," << c.y << " by " << c.vx << "," << c.vy;
        EXPECT_TRUE(sternenfeldaktiv[0]);
    }
}

TEST(StarField, AFreedSlotIsRefilledInTheSameFrameAndAFullFieldStartsNone) {
    for (int i = 0; i < STERNE; ++i) {
        sternenfeldaktiv[i] = true;
        sternenfeldgewonnenx[i] = 100;
        sternenfeldgewonneny[i] = 100;
        sternenfeldgewonnenvx[i] = 1;
        sternenfeldgewonnenvy[i] = 1;
    }
    sternenfeldberechnung();
    // Every star made its step to 101 and none sits at 160, so the full field took no new star.
    for (int i = 0; i < STERNE; ++i) EXPECT_EQ(sternenfeldgewonnenx[i], 101);
    // 320 + 1 = 321 lies past the bound, which frees slot 3. It is the only free slot, so the new
    // star must land there, in the centre and not yet moved.
    sternenfeldgewonnenx[3] = 320;  // leaves on the next move
    sternenfeldberechnung();
    EXPECT_TRUE(sternenfeldaktiv[3]);
    EXPECT_EQ(sternenfeldgewonnenx[3], 160);
    EXPECT_EQ(sternenfeldgewonneny[3], 120);
}

TEST(StarField, ThankYouLineScrollsFourAFrameAndComesBackFromTheRight) {
    sternenfeldberechnung();
    // The line is drawn at 320 minus the counter, so a growing counter moves the text left. One
    // step from 0 gives 4, hence 316.
    EXPECT_EQ(320 - gewonnenlaufschrift, 316);
    gewonnenlaufschrift = 1392;
    sternenfeldberechnung();
    EXPECT_EQ(gewonnenlaufschrift, 1396);
    sternenfeldberechnung();
    // The step that would reach 1400 sets -400 instead. That puts the text at 720, off the right
    // edge of the 320-pixel screen, and it needs 100 steps of 4 to get back to 320.
    EXPECT_EQ(gewonnenlaufschrift, -400);
    EXPECT_EQ(320 - gewonnenlaufschrift, 720);
}

// Starts on the victory screen: the menu flag is cleared and `gewonnen` is the only screen flag
// set.
class Victory : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        menueaktiv = false;
        gewonnen = true;  // the level script's last act
    }
};

TEST_F(Victory, RunsExactly1000FramesWithRisingAndSinkingCaptionsThenGameOver) {
    // Keys mean nothing to the victory screen; Escape does not stop it.
    push_input(SDLK_SPACE, true);
    push_input(SDLK_LEFT, true);
    const double x0 = xpos, y0 = ypos;
    // The frame counts are running totals. The caption rises by 2 a frame to 200 at frame 100 and
    // sinks back to 0 at frame 200, so it repeats every 200 frames and ends at 0 after 1000.
    struct Mark { int frames, caption; } marks[] = {
        {1, 2}, {100, 200}, {101, 198}, {200, 0}, {201, 2}, {300, 200}, {1000, 0},
    };
    int done = 0;
    for (const Mark& m : marks) {
        for (; done < m.frames; ++done) {
            // Checked before every frame, so an early end fails here; the check after the loop
            // catches a late one.
            ASSERT_TRUE(gewonnen) << "frame " << done;
            if (done == 500) {
                push_input(SDLK_ESCAPE, true);
                push_input(SDLK_ESCAPE, false);
            }
            frame();
        }
        // The last frame resets both counters, so the mark at 1000 is checked separately below.
        if (m.frames < 1000) {
            EXPECT_EQ(gewonnenindex, m.caption) << "after " << m.frames << " frames";
            EXPECT_EQ(gewonnenindexcounter, m.frames);
        }
    }
    EXPECT_FALSE(gewonnen);
    EXPECT_TRUE(gameoveraktiv);
    EXPECT_FALSE(menueaktiv);
    EXPECT_EQ(gewonnenindexcounter, 0);
    EXPECT_EQ(gewonnenindex, 0);
    EXPECT_EQ(gameoverindex, 0) << "game over starts on the next frame";
    // The left arrow was held all the time, yet the pointer must not have moved.
    EXPECT_EQ(xpos, x0);
    EXPECT_EQ(ypos, y0);
    push_input(SDLK_SPACE, false);
    push_input(SDLK_LEFT, false);
    frame();
    EXPECT_EQ(gameoverindex, 1);
}

TEST_F(Victory, AGameLostInTheWinningStepShowsTheVictoryFirst) {
    // Both flags are set at once. The game over index must still be 0 when the victory ends, which
    // shows that game over did not advance behind it.
    gameoveraktiv = true;
    punkte = 0;
    run_frames(GEWONNEN_FRAMES);
    EXPECT_EQ(gameoverindex, 0);
    EXPECT_FALSE(gewonnen);
    EXPECT_TRUE(gameoveraktiv);
    run_frames(GAMEOVER_FRAMES + 1);
    EXPECT_TRUE(menueaktiv);
    EXPECT_FALSE(gameoveraktiv);
}

TEST_F(Victory, DrawsEachStarAtItsTruncatedPosition) {
    stand_in(bmpgegnerschuss[0], 2, 2, 255, 255, 0);
    for (bool& a : sternenfeldaktiv) a = true;  // no new star this frame
    for (int i = 0; i < STERNE; ++i) {
        sternenfeldgewonnenx[i] = -100;  // all but one off screen
        sternenfeldgewonneny[i] = -100;
        sternenfeldgewonnenvx[i] = 0;
        sternenfeldgewonnenvy[i] = 0;
    }
    // Truncation gives (40, 200), while rounding would give (41, 201) and leave the first pixel
    // checked below empty. The 2 x 2 image covers 40 to 41 and 200 to 201, so 42 and 202 must stay
    // black.
    sternenfeldgewonnenx[7] = 40.9f;
    sternenfeldgewonneny[7] = 200.7f;
    gewonnenblock();
    EXPECT_EQ(pixel_at(screen, 40, 200).r, 255);
    EXPECT_EQ(pixel_at(screen, 42, 200).r, 0);
    EXPECT_EQ(pixel_at(screen, 40, 202).r, 0);
}
