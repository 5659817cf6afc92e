#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "actors/eggs.h"
#include "actors/enemyshots.h"
#include "actors/playershots.h"
#include "game/state.h"
#include "support/actor_scene.h"

namespace {

// A positioned egg whose diamond clock makes its next step down-left: (ex - 3, ey + 3).
void setze_ei(int i, float ex, float ey, int hp) {
    killereiaktiv[i] = true;
    killereipositionwahr[i] = true;
    killereix[i] = ex;
    killereiy[i] = ey;
    killereizielx[i] = 0;
    killereischild[i] = hp;
    killereiindex[i] = 5;
    killereiindexcounter[i] = 9;
}

}  // namespace

TEST(EggSpawn, TakesTheFirstFreeSlotAndKeepsTheSlotsDiamondClock) {
    killereiaktiv[0] = true;
    killereiindexcounter[1] = 23;
    srand(3);
    const int frame = rand() % 15;
    srand(3);
    initkillerei(220, 115, 200);
    EXPECT_TRUE(killereiaktiv[1]);
    EXPECT_FALSE(killereiaktiv[2]);
    EXPECT_EQ(killereix[1], 320.0f);
    EXPECT_EQ(killereizielx[1], 220.0f);
    EXPECT_EQ(killereiy[1], 115.0f);
    EXPECT_EQ(killereischild[1], 200);
    EXPECT_EQ(killereiindex[1], frame);
    EXPECT_FALSE(killereipositionwahr[1]);
    EXPECT_EQ(killereiindexcounter[1], 23);
}

TEST(EggSpawn, SixthEggChangesNothing) {
    for (int i = 0; i < KILLEREI_SLOTS; ++i) initkillerei(200, 50 + 10 * i, 100 + i);
    srand(8);
    const int next = rand();
    srand(8);
    initkillerei(10, 10, 1);
    EXPECT_EQ(rand(), next);
    for (int i = 0; i < KILLEREI_SLOTS; ++i) {
        EXPECT_EQ(killereiy[i], 50.0f + 10 * i);
        EXPECT_EQ(killereischild[i], 100 + i);
        EXPECT_EQ(killereizielx[i], 200.0f);
    }
}

TEST(EggEntry, ArrivesAfterThreeHundredTwentyMinusTargetFramesAndCannotBeHitBefore) {
    xpos = -500;
    initkillerei(220, 115, 200);
    for (int frame = 1; frame < 100; ++frame) {
        // A shot right in the weak spot flies through while the egg enters.
        shot_at(0, killereix[0] - 1 + 10, killereiy[0] + 24);
        berechnekillerei();
        ASSERT_FALSE(killereipositionwahr[0]) << frame;
        ASSERT_EQ(killereix[0], 320.0f - frame);
        ASSERT_TRUE(schussaktiv[0]) << frame;
    }
    EXPECT_EQ(killereischild[0], 200);
    berechnekillerei();
    EXPECT_TRUE(killereipositionwahr[0]);
    // The first diamond step runs in the frame of arrival: clock 0 -> 1, up and left.
    EXPECT_EQ(killereiindexcounter[0], 1);
    EXPECT_EQ(killereix[0], 217.0f);
    EXPECT_EQ(killereiy[0], 112.0f);
}

TEST(EggDiamond, StepDependsOnTheSlotsClockAndWrapsAfterThirtyNine) {
    struct Case { int clock; float dx, dy; int next; } cases[] = {
        {0, -3, -3, 1},  {8, -3, -3, 9},  {9, -3, 3, 10}, {18, -3, 3, 19}, {19, 3, 3, 20},
        {28, 3, 3, 29},  {29, 3, -3, 30}, {38, 3, -3, 39}, {39, -3, -3, 0},
    };
    xpos = -500;
    for (const Case& c : cases) {
        setze_ei(0, 200, 100, 10);
        killereiindexcounter[0] = c.clock;
        berechnekillerei();
        EXPECT_EQ(killereix[0], 200 + c.dx) << c.clock;
        EXPECT_EQ(killereiy[0], 100 + c.dy) << c.clock;
        EXPECT_EQ(killereiindexcounter[0], c.next) << c.clock;
    }
}

TEST(EggDiamond, FortyFramesCloseTheDiamondWithThirtyPixelLegs) {
    xpos = -500;
    setze_ei(0, 200, 100, 10);
    killereiindexcounter[0] = 39;
    float minx = 200, maxx = 200, miny = 100, maxy = 100;
    for (int frame = 0; frame < 40; ++frame) {
        berechnekillerei();
        minx = std::min(minx, killereix[0]);
        maxx = std::max(maxx, killereix[0]);
        miny = std::min(miny, killereiy[0]);
        maxy = std::max(maxy, killereiy[0]);
    }
    // With the clock at 0 the diamond lies left of its start point.
    EXPECT_EQ(killereix[0], 200.0f);
    EXPECT_EQ(killereiy[0], 100.0f);
    EXPECT_EQ(minx, 140.0f);
    EXPECT_EQ(maxx, 200.0f);
    EXPECT_EQ(miny, 70.0f);
    EXPECT_EQ(maxy, 130.0f);
}

TEST(EggAnimation, RunsFromZeroToFourteen) {
    xpos = -500;
    setze_ei(0, 200, 100, 10);
    killereiindex[0] = 13;
    const int expected[] = {14, 0, 1};
    for (int e : expected) {
        berechnekillerei();
        EXPECT_EQ(killereiindex[0], e);
    }
}

TEST(EggWeakSpot, OnlyShotsStrictlyInsideTheLeftSpotHit) {
    // After the frame's step the egg stands at (97, 103): spot x 97..117, y 115..139.
    struct Case { float sx, sy; bool hit; } cases[] = {
        {98, 116, true},    {97, 120, false},   {97.5f, 120, true},
        {117, 120, false},  {116.5f, 120, true},
        {100, 115, false},  {100, 115.5f, true},
        {100, 139, false},  {100, 138.5f, true},
        {150, 120, false},  // inside the egg, outside its weak spot
        {100, 105, false},  // above the spot
    };
    xpos = -500;
    for (const Case& c : cases) {
        setze_ei(0, 100, 100, 10);
        shot_at(0, c.sx, c.sy);
        berechnekillerei();
        EXPECT_EQ(schussaktiv[0], !c.hit) << c.sx << "," << c.sy;
        EXPECT_EQ(killereischild[0], c.hit ? 9 : 10) << c.sx << "," << c.sy;
    }
}

TEST(EggDeath, ComesTheFrameAfterTheLastHitWhichStillTakesEveryShot) {
    xpos = -500;
    setze_ei(0, 100, 100, 2);
    for (int s : {4, 9, 30}) shot_at(s, 100, 120);  // inside the spot at (97, 103)
    berechnekillerei();
    EXPECT_TRUE(killereiaktiv[0]);
    EXPECT_EQ(killereischild[0], -1);
    for (int s : {4, 9, 30}) EXPECT_FALSE(schussaktiv[s]) << s;
    EXPECT_EQ(punkte, 0);

    // Next frame: it moves once more, dies there and takes no shot.
    shot_at(0, 96, 124);  // inside the spot at (94, 106)
    berechnekillerei();
    EXPECT_FALSE(killereiaktiv[0]);
    EXPECT_EQ(killereix[0], 94.0f);
    EXPECT_EQ(killereiy[0], 106.0f);
    EXPECT_EQ(punkte, 5000);
    EXPECT_TRUE(schussaktiv[0]);

    berechnekillerei();
    EXPECT_EQ(punkte, 5000);
    EXPECT_TRUE(schussaktiv[0]);
}

TEST(EggDeath, ShipOverTheDyingEggIsStillHurt) {
    setze_ei(0, 100, 100, 0);
    xpos = 120;  // wholly inside the egg at (97, 103)
    ypos = 120;
    schildlevel = 2;
    berechnekillerei();
    EXPECT_FALSE(killereiaktiv[0]);
    EXPECT_FLOAT_EQ(schild, 97.5f);
}

TEST(EggContact, ShipCornersInsideTheEggHurtEveryFrameAlsoWhileItEnters) {
    struct Case { double sx, sy; bool hurt; } cases[] = {
        {320, 110, true},    // the ship wholly inside
        {300, 110, true},    // only its right corners inside
        {284, 110, false},   // its right edge reaches the egg's left edge (316) at most
        {330, 135, true},    // only its top corners inside
        {330, 150, false},   // its top edge on the egg's bottom edge
    };
    for (const Case& c : cases) {
        schild = 100;
        for (bool& a : killereiaktiv) a = false;
        initkillerei(220, 100, 200);
        killereix[0] = 318;  // still entering: at 317, then 316
        xpos = c.sx;
        ypos = c.sy;
        berechnekillerei();
        berechnekillerei();
        EXPECT_FLOAT_EQ(schild, c.hurt ? 90.0f : 100.0f) << c.sx << "," << c.sy;
        EXPECT_EQ(killereischild[0], 200);
    }
}

// Needs the real aimed-shot spawn, which places each shot at the point it is given.
TEST(EggFire, FiresEveryFifteenFramesFromItsLeftEdgeOnceArrived) {
    xpos = -500;
    setze_ei(0, 100, 100, 10);
    killereiindex[0] = 1;  // 2 after this frame's step: fires from before the diamond move
    berechnekillerei();
    EXPECT_TRUE(gegnerschussaktiv[0]);
    EXPECT_EQ(gegnerschussx[0], 100.0f);
    EXPECT_EQ(gegnerschussy[0], 125.0f);
    for (int f = 0; f < 14; ++f) berechnekillerei();
    EXPECT_FALSE(gegnerschussaktiv[1]);
    berechnekillerei();
    EXPECT_TRUE(gegnerschussaktiv[1]);

    // While it enters it does not fire.
    initkillerei(100, 50, 10);
    killereiindex[1] = 1;
    berechnekillerei();
    EXPECT_FALSE(gegnerschussaktiv[2]);
}
