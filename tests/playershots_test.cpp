/*
 * Checks the player's weapon: firing a spread, the flight of its shots and the front shield, which
 * share the energy in schussenergie. schussinit places up to five shots in free slots and charges
 * for them, schussberechnung moves the active shots and lifts negative energy to 0, and
 * xschildberechnung raises or lowers the shield by the energy left. The tests set the global
 * state, call these functions in the order under test and read the pool back.
 */
#include <gtest/gtest.h>

#include "actors/playershots.h"
#include "game/assets.h"
#include "game/state.h"
#include "support/actor_scene.h"
#include "support/sound_probe.h"

namespace {

void fill_pool_except(std::initializer_list<int> free_slots) {
    for (bool& a : schussaktiv) a = true;
    for (int i : free_slots) schussaktiv[i] = false;
}

}  // namespace

// The gun point is the ship's corner plus (16, 7): 50.25 + 16 = 66.25 and 60.5 + 7 = 67.5. At shot
// level 1 a shot costs 1 unit.
TEST(Spread, FiveShotsFromTheGunPointInPatternOrder) {
    xpos = 50.25;
    ypos = 60.5;
    schussinit();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(schussaktiv[i]);
        EXPECT_EQ(schussindex[i], i + 1);
        EXPECT_EQ(schussx[i], 66.25f);
        EXPECT_EQ(schussy[i], 67.5f);
    }
    EXPECT_FALSE(schussaktiv[5]);
    EXPECT_FLOAT_EQ(schussenergie, 995);
}

TEST(Spread, TakesTheLowestFreeSlotsAndPaysOnlyForShotsPlaced) {
    fill_pool_except({7, 40});
    schussinit();
    EXPECT_EQ(schussindex[7], 1);
    EXPECT_EQ(schussindex[40], 2);
    EXPECT_EQ(count_active(schussaktiv), SCHUSS_SLOTS);
    EXPECT_FLOAT_EQ(schussenergie, 998);
}

TEST(Spread, AFullPoolPlacesNothingAndCostsNothing) {
    fill_pool_except({});
    schussx[3] = 42;
    schussinit();
    EXPECT_FLOAT_EQ(schussenergie, 1000);
    EXPECT_EQ(schussx[3], 42);
}

TEST(Spread, ShotLevelDividesTheCost) {
    schusslevel = 4;
    schussinit();
    EXPECT_FLOAT_EQ(schussenergie, 1000 - 5 * 0.25f);
}

TEST(Spread, HalfAUnitOfEnergyStillPaysTheWholeSpreadThenOnlyFreeStraightShots) {
    schussenergie = 0.5f;
    schussinit();
    EXPECT_EQ(count_active(schussaktiv), 5);
    EXPECT_FLOAT_EQ(schussenergie, -4.5f);
    schussberechnung();
    EXPECT_EQ(schussenergie, 0);
    xschildberechnung();
    EXPECT_FALSE(schildaktiv);
    for (int frame = 0; frame < 3; ++frame) {
        for (bool& a : schussaktiv) a = false;
        schussinit();
        EXPECT_EQ(count_active(schussaktiv), 1);
        EXPECT_EQ(schussindex[0], 1);
        EXPECT_EQ(schussenergie, 0);
    }
}

TEST(Spread, AThousandUnitsPayForExactlyAThousandShots) {
    int paid = 0, calls = 0;
    // 200 spreads of five use up the 1000 units exactly. The limit on calls only ends the loop
    // should the energy never land on 0.
    while (schussenergie != 0 && calls < 1000) {
        for (bool& a : schussaktiv) a = false;
        schussinit();
        paid += count_active(schussaktiv);
        ++calls;
    }
    EXPECT_EQ(paid, 1000);
    EXPECT_EQ(schussenergie, 0);
    for (bool& a : schussaktiv) a = false;
    schussinit();  // the next one is free and ends its spread
    EXPECT_EQ(count_active(schussaktiv), 1);
    EXPECT_EQ(schussenergie, 0);
}

TEST(Spread, HoldingFireFromTheLeftEdgeFillsThePoolInTwelveFrames) {
    xpos = 0;
    ypos = 100;
    for (int frame = 0; frame < 12; ++frame) {
        // Moving before firing means a new spread stays at the gun point for its first frame. The
        // oldest one has moved 11 times by the end: 16 + 11 x 5 = 71. Twelve spreads of five make
        // 60 shots, and none has left the screen to free a slot.
        schussberechnung();
        schussinit();
    }
    EXPECT_EQ(count_active(schussaktiv), SCHUSS_SLOTS);
    // The oldest spread is still short of x 320.
    EXPECT_LT(schussx[0], 320);
}

TEST(ShotFlight, EachPatternStepsRightAndFansOut) {
    struct Case { int pattern; float dy; } cases[] = {
        {1, 0}, {2, 1.5f}, {3, 1.0f}, {4, -1.5f}, {5, -1.0f},
    };
    for (const Case& c : cases) {
        schussaktiv[c.pattern] = true;
        schussindex[c.pattern] = c.pattern;
        schussx[c.pattern] = 100;
        schussy[c.pattern] = 100;
    }
    schussberechnung();
    for (const Case& c : cases) {
        EXPECT_EQ(schussx[c.pattern], 105) << c.pattern;
        EXPECT_EQ(schussy[c.pattern], 100 + c.dy) << c.pattern;
    }
}

// A shot moves 5 and is then compared with 320: 315.5 becomes 320.5 and ends, while 315 lands on
// 320 and stays.
TEST(ShotFlight, OnlyPassingXThreeTwentyEndsAShot) {
    struct Case { float x, y; bool stays; } cases[] = {
        {314, 100, true},    // reaches 319
        {315, 100, true},    // reaches 320 exactly: one more frame
        {315.5f, 100, false},
        {100, -500, true},   // off the top or bottom it flies on unseen
        {100, 900, true},
    };
    for (int i = 0; i < 5; ++i) {
        schussaktiv[i] = true;
        schussindex[i] = 1;
        schussx[i] = cases[i].x;
        schussy[i] = cases[i].y;
    }
    schussberechnung();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(schussaktiv[i], cases[i].stays) << cases[i].x;
}

TEST(FrontShield, UpAtTheNoseWhileEnergyIsLeftAndCyclesFourFrames) {
    xpos = 40.5;
    ypos = 70;
    // Any energy above zero keeps the shield up, however little.
    schussenergie = 0.01f;
    const int frames[] = {1, 2, 3, 0, 1};
    for (int f : frames) {
        xschildberechnung();
        EXPECT_TRUE(schildaktiv);
        EXPECT_EQ(schildindex, f);
    }
    // The shield sits at the ship's right edge, 32 further on: 40.5 + 32 = 72.5.
    EXPECT_EQ(schildx, 72.5f);
    EXPECT_EQ(schildy, 70);
}

TEST(FrontShield, DownAtZeroEnergyKeepingFrameAndPlace) {
    xpos = 100;
    ypos = 100;
    xschildberechnung();
    schussenergie = 0;
    // The ship moves after the shield was placed at 100 + 32 = 132. A lowered shield must not
    // follow it, so schildx stays 132.
    xpos = 10;
    xschildberechnung();
    EXPECT_FALSE(schildaktiv);
    EXPECT_EQ(schildindex, 1);
    EXPECT_EQ(schildx, 132);
}

class SpreadSound : public SoundTest {};

TEST_F(SpreadSound, TheLaserSoundsEvenWhenThePoolIsFull) {
    fill_pool_except({});
    schussinit();
    EXPECT_EQ(playing(laser), 1);
}
