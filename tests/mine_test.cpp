/*
 * Runs the mine frame by frame and checks its path, ring shots, animation, shot hits and ship
 * contact. initmine puts it at (320, 60) with its clock at 0; berechnemine then advances the
 * clock, from which position and rings follow. Tests and actor code share global variables, so a
 * test sets up ship, mine and shots, calls berechnemine and reads the results back. Hit and
 * contact tests use a resting mine, so that its box is known.
 */
#include <gtest/gtest.h>

#include "actors/enemyshots.h"
#include "actors/mine.h"
#include "actors/playershots.h"
#include "game/state.h"
#include "support/actor_scene.h"

namespace {

// A mine resting (clock 60 -> 61: no move) at the given corner.
void setze_ruhende_mine(float mx, float my, int hp) {
    // initmine has to come first: it resets position, hit points and clock and would overwrite the
    // values set below.
    initmine();
    minex = mx;
    miney = my;
    mineschild = hp;
    mineindexcounter = 60;
}

}  // namespace

// The mine creeps 1 left per frame up to clock 55 and rests until 89. Four legs of 51 frames
// follow: 5 left and 2 down, 2 up, 5 right and 2 down, 2 up. The first ends at 265 - 51 x 5 = 10
// and 60 + 51 x 2 = 162. The frame after clock 293 sets the clock back to 89, so a lap takes 205
// frames.
TEST(MineScript, FollowsTheFrameCountedPath) {
    struct Case { int frames, clock; float x, y; } cases[] = {
        {1, 1, 319, 60},     {55, 55, 265, 60},    {89, 89, 265, 60},   {90, 90, 260, 62},
        {140, 140, 10, 162}, {141, 141, 10, 160},  {191, 191, 10, 60},  {242, 242, 265, 162},
        {293, 293, 265, 60}, {294, 89, 265, 60},   {295, 90, 260, 62},
        {294 + 205, 89, 265, 60},  {294 + 10 * 205, 89, 265, 60},
    };
    xpos = -500;
    for (const Case& c : cases) {
        initmine();
        for (int f = 0; f < c.frames; ++f) berechnemine();
        EXPECT_EQ(mineindexcounter, c.clock) << c.frames;
        EXPECT_EQ(minex, c.x) << c.frames;
        EXPECT_EQ(miney, c.y) << c.frames;
    }
}

TEST(MineScript, ClockNeverReachesTwoNinetyFiveAndCreepsInOnce) {
    xpos = -500;
    initmine();
    for (int f = 1; f <= 3000; ++f) {
        berechnemine();
        ASSERT_GE(mineindexcounter, f < 89 ? f : 89) << f;
        ASSERT_LE(mineindexcounter, 294) << f;
        // Once in, it never goes back to the right edge.
        if (f >= 55) {
            ASSERT_LE(minex, 265.0f) << f;
        }
    }
}

// A centre is the corner plus 25. Clock 114 is 25 steps into the first leg: x 265 - 125 + 25 =
// 165, y 60 + 50 + 25 = 135.
TEST(MineScript, RingsComeFromTheCentreAtTheirClocks) {
    // Clock 55 fires after its move; the lap's rings fire before theirs, so their centre
    // is the one the previous frame left.
    struct Case { int clock; float cx, cy; } cases[] = {
        {55, 290, 85}, {114, 165, 135}, {175, 35, 117}, {216, 160, 135}, {267, 290, 137},
    };
    xpos = -500;
    for (const Case& c : cases) {
        initmine();
        while (mineindexcounter != c.clock) berechnemine();
        EXPECT_EQ(minex + 25, c.cx) << c.clock;
        EXPECT_EQ(miney + 25, c.cy) << c.clock;
    }
}

TEST(MineAnimation, RunsFromZeroToFourteen) {
    xpos = -500;
    initmine();
    mineindex = 13;
    const int expected[] = {14, 0, 1};
    for (int e : expected) {
        berechnemine();
        EXPECT_EQ(mineindex, e);
    }
}

TEST(MineShots, EveryShotInsideCountsAndTheMineDiesOnce) {
    xpos = -500;
    setze_ruhende_mine(100, 100, 2);
    for (int s : {1, 5, 6, 40}) shot_at(s, 125, 125);
    shot_at(2, 150, 125);  // on the right edge
    berechnemine();
    for (int s : {1, 5, 6, 40}) EXPECT_FALSE(schussaktiv[s]) << s;
    EXPECT_TRUE(schussaktiv[2]);
    // Two hits would kill, yet all four shots are used up: 2 - 4 = -2. schusstreffer, by contrast,
    // stops at the killing shot.
    EXPECT_EQ(mineschild, -2);
    EXPECT_FALSE(mineaktiv);
    EXPECT_EQ(punkte, 250);
    berechnemine();
    EXPECT_EQ(punkte, 250);
}

TEST(MineShots, EightyHitsKill) {
    xpos = -500;
    setze_ruhende_mine(100, 100, 80);
    // x runs from 101 to 140, strictly inside the box, so all 60 shots count: 80 - 60 = 20.
    for (int s = 0; s < 60; ++s) shot_at(s, 101 + s % 40, 110);
    berechnemine();
    EXPECT_TRUE(mineaktiv);
    EXPECT_EQ(mineschild, 20);
    for (int s = 0; s < 19; ++s) shot_at(s, 120, 120);
    berechnemine();
    EXPECT_TRUE(mineaktiv);
    EXPECT_EQ(mineschild, 1);
    shot_at(0, 120, 120);
    berechnemine();
    EXPECT_FALSE(mineaktiv);
    EXPECT_EQ(punkte, 250);
}

TEST(MineContact, FivePointTestOfTheMineInTheShip) {
    // Mine box (100, 100)-(150, 150), centre (125, 125).
    struct Case { double sx, sy; bool hurt; } cases[] = {
        {102, 102, false},  // ship inside the mine, no mine corner nor the centre in it
        {110, 120, true},   // ship over the centre
        {125, 120, false},  // centre on the ship's left edge
        {130, 140, true},   // the mine's lower right corner inside the ship
        {150, 140, false},  // that corner on the ship's left edge
    };
    for (const Case& c : cases) {
        schild = 100;
        setze_ruhende_mine(100, 100, 80);
        xpos = c.sx;
        ypos = c.sy;
        schildlevel = 2;
        // Two frames at 5 damage each, halved by schildlevel 2, cost 2 x 2.5 = 5.
        berechnemine();
        berechnemine();
        EXPECT_FLOAT_EQ(schild, c.hurt ? 95.0f : 100.0f) << c.sx << "," << c.sy;
        EXPECT_EQ(mineschild, 80);
    }
}

TEST(MineContact, ShipIsHurtInTheFrameTheMineDies) {
    setze_ruhende_mine(100, 100, 1);
    shot_at(0, 101, 101);
    xpos = 110;
    ypos = 120;
    berechnemine();
    EXPECT_FALSE(mineaktiv);
    EXPECT_FLOAT_EQ(schild, 95.0f);
}

TEST(MineSpawn, RestartsALappingMineButLeavesItsRingShots) {
    xpos = -500;
    initmine();
    for (int f = 0; f < 150; ++f) berechnemine();
    mineschild = 12;
    mineindex = 7;
    minenschussaktiv[3] = true;
    minenschussx[3] = 44;
    initmine();
    EXPECT_TRUE(mineaktiv);
    EXPECT_EQ(minex, 320.0f);
    EXPECT_EQ(miney, 60.0f);
    EXPECT_EQ(mineschild, 80);
    EXPECT_EQ(mineindex, 0);
    EXPECT_EQ(mineindexcounter, 0);
    EXPECT_TRUE(minenschussaktiv[3]);
    EXPECT_EQ(minenschussx[3], 44.0f);
}

// Without initmine the mine is inactive. The shot lies inside the box (5, 0)-(55, 50), so only
// that state keeps it from being used up.
TEST(MineUpdate, DoesNothingOutOfPlay) {
    minex = 5;
    mineindexcounter = 7;
    shot_at(0, 10, 10);
    miney = 0;
    berechnemine();
    EXPECT_EQ(minex, 5.0f);
    EXPECT_EQ(mineindexcounter, 7);
    EXPECT_TRUE(schussaktiv[0]);
}

// Needs the real ring-shot spawn, which places each shot at the point it is given.
TEST(MineScript, FiresFiveRingsPerScriptFromTheCentres) {
    xpos = -500;
    initmine();
    // Only berechnemine runs, so the ring shots stay where they were placed and no slot is freed:
    // ring 2 holds slots 24 to 35.
    for (int f = 0; f < 294; ++f) berechnemine();
    const float centres[][2] = {{290, 85}, {165, 135}, {35, 117}, {160, 135}, {290, 137}};
    for (int ring = 0; ring < 5; ++ring) {
        for (int k = 0; k < 12; ++k) {
            const int s = ring * 12 + k;
            EXPECT_TRUE(minenschussaktiv[s]) << s;
            EXPECT_EQ(minenschussx[s], centres[ring][0]) << s;
            EXPECT_EQ(minenschussy[s], centres[ring][1]) << s;
        }
    }
}
