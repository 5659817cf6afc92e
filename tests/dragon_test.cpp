#include <gtest/gtest.h>

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/playershots.h"
#include "support/actor_scene.h"
#include "game/state.h"

namespace {

void schritte(int n) {
    for (int i = 0; i < n; ++i) berechnedragon();
}

// The dragon a few steps into the first leg, where every frame moves it by (-2, +2).
void imerstenschenkel() {
    initdragon();
    dragonx = 100;
    dragony = 30;
    dragonindex = 2;
}

// Fills the hit box (as it will stand after the next (-2, +2) step) with n shots.
void trefferladen(int n) {
    for (int i = 0; i < n; ++i) shot_at(i, dragonx - 2 + 41 + 0.4f * i, dragony + 2 + 100);
}

}  // namespace

TEST(Dragon, RisesFromTheBottomIn217FramesAndStepsAtOnce) {
    initdragon();
    EXPECT_TRUE(dragonaktiv);
    EXPECT_EQ(dragonschild, 300);
    schritte(216);
    EXPECT_EQ(dragonindex, 0);
    EXPECT_FLOAT_EQ(dragonx, 100.0f);
    EXPECT_FLOAT_EQ(dragony, 24.0f);
    berechnedragon();  // reaches y 23 and makes step 1 of the loop
    EXPECT_EQ(dragonindex, 2);
    EXPECT_FLOAT_EQ(dragonx, 98.0f);
    EXPECT_FLOAT_EQ(dragony, 25.0f);
}

TEST(Dragon, CannotBeHitWhileRising) {
    initdragon();
    schritte(100);
    // A shot in the middle of the box where the next frame puts it flies through.
    shot_at(0, dragonx + 52, dragony - 1 + 105);
    berechnedragon();
    EXPECT_TRUE(schussaktiv[0]);
    EXPECT_EQ(dragonschild, 300);
}

// Frames since the spawn, the clock and the position after them: a leg that ends makes the
// next leg's first step in the same frame; the fourth hands over in the next frame.
TEST(Dragon, LoopsTheDiamondIn77FramesWithTwoStepsAtThreeCorners) {
    struct Stand {
        int frames;
        int uhr;
        float x, y;
    };
    const Stand staende[] = {
        {217, 2, 98, 25},    // step 1
        {235, 20, 62, 61},   // step 19
        {236, 22, 62, 65},   // step 20 to the corner (60, 63), then step 21
        {255, 42, 102, 101}, // step 40 to (100, 103), then step 41
        {274, 62, 138, 61},  // step 60 to (140, 63), then step 61
        {293, 1, 100, 23},   // step 80 back to the resting point; the loop starts over
        {294, 2, 98, 25},    // 77 frames after the first step
    };
    initdragon();
    int gelaufen = 0;
    for (const Stand& s : staende) {
        schritte(s.frames - gelaufen);
        gelaufen = s.frames;
        EXPECT_EQ(dragonindex, s.uhr) << s.frames;
        EXPECT_FLOAT_EQ(dragonx, s.x) << s.frames;
        EXPECT_FLOAT_EQ(dragony, s.y) << s.frames;
    }
}

TEST(Dragon, FiresTwelveTowerShotsALoopTheFirstFromItsFirstFiringPoint) {
    initdragon();
    schritte(222);  // step 6
    EXPECT_EQ(count_active(drachenschussaktiv), 0);
    berechnedragon();  // step 7, at (86, 37)
    ASSERT_EQ(count_active(drachenschussaktiv), 1);
    EXPECT_FLOAT_EQ(dragonx, 86.0f);
    EXPECT_FLOAT_EQ(dragony, 37.0f);
    EXPECT_FLOAT_EQ(drachenschussx[0], 106.0f);
    EXPECT_FLOAT_EQ(drachenschussy[0], 179.0f);
    schritte(293 - 223);  // to the end of the first loop
    EXPECT_EQ(count_active(drachenschussaktiv), 12);
}

TEST(Dragon, HitBoxEdgesMissAndTheInsideHits) {
    struct Fall {
        float dx, dy;
        bool trifft;
    };
    const Fall faelle[] = {
        {40, 100, false}, {65, 100, false}, {50, 90, false}, {50, 120, false},
        {40.5f, 90.5f, true}, {64.5f, 119.5f, true},
    };
    for (const Fall& f : faelle) {
        imerstenschenkel();
        schussaktiv[0] = false;
        shot_at(0, dragonx - 2 + f.dx, dragony + 2 + f.dy);
        berechnedragon();
        EXPECT_EQ(dragonschild, f.trifft ? 299 : 300) << f.dx << "," << f.dy;
        EXPECT_EQ(schussaktiv[0], !f.trifft) << f.dx << "," << f.dy;
    }
}

TEST(Dragon, The300thHitStartsTheDeathSequence) {
    imerstenschenkel();
    for (int frame = 0; frame < 4; ++frame) {
        trefferladen(60);
        berechnedragon();
    }
    trefferladen(59);
    berechnedragon();
    EXPECT_EQ(dragonschild, 1);
    EXPECT_EQ(dragonindex, 7);  // still looping
    for (bool aktiv : schussaktiv) EXPECT_FALSE(aktiv);

    // The 300th hit alone kills.
    trefferladen(1);
    berechnedragon();
    EXPECT_EQ(dragonschild, 0);
    EXPECT_EQ(dragonindex, 91);  // set to 90 and advanced at once
    EXPECT_FALSE(schussaktiv[0]);

    // Hits beyond the last still use up their shots.
    shot_at(0, dragonx + 50, dragony + 100);
    shot_at(1, dragonx + 51, dragony + 101);
    berechnedragon();
    EXPECT_EQ(dragonschild, -2);
    EXPECT_EQ(dragonindex, 92);
    EXPECT_FALSE(schussaktiv[0]);
    EXPECT_FALSE(schussaktiv[1]);
}

TEST(Dragon, DiesInSixBurstsOf350AndVanishes29FramesAfterTheKillingHit) {
    imerstenschenkel();
    dragonschild = 1;
    punkte = 0;
    trefferladen(1);
    berechnedragon();
    ASSERT_EQ(dragonindex, 91);
    const float x = dragonx, y = dragony;
    const int shots = count_active(drachenschussaktiv);

    // Burst steps at clock 95, 100, ... 120.
    struct Stand {
        int frames;
        int punkte;
    };
    const Stand staende[] = {{3, 0}, {4, 350}, {8, 350}, {9, 700}, {28, 1750}};
    int gelaufen = 0;
    for (const Stand& s : staende) {
        schritte(s.frames - gelaufen);
        gelaufen = s.frames;
        EXPECT_EQ(punkte, s.punkte) << s.frames;
        EXPECT_TRUE(dragonaktiv) << s.frames;
    }
    // Still swallowing shots while dying.
    shot_at(5, x + 50, y + 100);
    berechnedragon();
    EXPECT_FALSE(schussaktiv[5]);
    EXPECT_EQ(punkte, 2100);
    EXPECT_FALSE(dragonaktiv);
    // It stood still and fired nothing.
    EXPECT_FLOAT_EQ(dragonx, x);
    EXPECT_FLOAT_EQ(dragony, y);
    EXPECT_EQ(count_active(drachenschussaktiv), shots);

    schritte(10);
    EXPECT_EQ(punkte, 2100);
}

TEST(Dragon, RestartPlacesAFreshDragon) {
    imerstenschenkel();
    dragonschild = 0;
    schritte(5);
    initdragon();
    EXPECT_TRUE(dragonaktiv);
    EXPECT_EQ(dragonindex, 0);
    EXPECT_EQ(dragonschild, 300);
    EXPECT_FLOAT_EQ(dragonx, 100.0f);
    EXPECT_FLOAT_EQ(dragony, 240.0f);
}
