/*
 * Checks how meteors are spawned, flown and destroyed by shield or shots, and what contact costs
 * the ship. Most tests put a meteor into slot 0 with `meteor_at`, set up shield, ship or shots
 * around it, run `meteorberechnung` and read the global pools and scores. That one call moves the
 * meteor first and then tests it against shield, ship and shots, so the setup gives positions as
 * they are after the move. `ship_away` keeps the ship out of tests that are not about it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/effects.h"
#include "actors/meteors.h"
#include "actors/playershots.h"
#include "game/assets.h"
#include "game/state.h"
#include "support/actor_scene.h"
#include "support/sound_probe.h"

namespace {

// One meteor in slot 0, placed so that after its first step it is at (x, y).
void meteor_at(float x, float y, int velocity = 1, int image = 1) {
    // Adds the step the meteor is about to take, its velocity plus level / 4 in whole numbers, so
    // it lands on x. At level 1, x = 90 with velocity 1 is stored as 91. `level` must have its
    // final value before this call.
    meteoraktiv[0] = true;
    meteorx[0] = x + velocity + level / 4;
    meteory[0] = y;
    meteorvelocity[0] = velocity;
    meteorindex[0] = image;
}

}  // namespace

TEST(MeteorSpawn, UpToFourRightOfTheScreenDrawnImageSpeedXY) {
    // Four meteors use four draws each, in the order image, speed, x, y, so meteor n reads d[4n]
    // to d[4n + 3].
    int d[16];
    rand_draws(77, d);
    // A taken slot in the middle must be skipped without using up draws, so the four new meteors
    // land in 0, 2, 3 and 4.
    meteoraktiv[1] = true;
    meteorinit();
    const int slots[] = {0, 2, 3, 4};
    for (int n = 0; n < 4; ++n) {
        const int i = slots[n];
        ASSERT_TRUE(meteoraktiv[i]);
        // The ranges that follow: image 0 to 3, speed 1 to 3, x 320 to 659, just off the right
        // side, and y 40 to 239.
        EXPECT_EQ(meteorindex[i], d[4 * n] % 4);
        EXPECT_EQ(meteorvelocity[i], d[4 * n + 1] % 3 + 1);
        EXPECT_EQ(meteorx[i], d[4 * n + 2] % 340 + 320);
        EXPECT_EQ(meteory[i], d[4 * n + 3] % 200 + 40);
    }
    EXPECT_FALSE(meteoraktiv[5]);
}

TEST(MeteorSpawn, AFullPoolChangesNothing) {
    for (int i = 0; i < METEOR_SLOTS; ++i) {
        meteoraktiv[i] = true;
        // A different x in each slot, so an overwritten one would be noticed.
        meteorx[i] = float(i);
    }
    srand(5);
    meteorinit();
    for (int i = 0; i < METEOR_SLOTS; ++i) EXPECT_EQ(meteorx[i], float(i));
    // No random numbers were drawn.
    const int next = rand();
    srand(5);
    EXPECT_EQ(next, rand());
}

TEST(MeteorFlight, SpeedIsBaseSpeedPlusAQuarterOfTheLevel) {
    struct Case { int level, velocity; float step; } cases[] = {
        {1, 1, 1}, {3, 3, 3}, {4, 1, 2}, {7, 2, 3}, {24, 1, 7}, {26, 3, 9},
    };
    ship_away();
    for (const Case& c : cases) {
        level = c.level;
        meteoraktiv[0] = true;
        meteorx[0] = 300;
        meteory[0] = 100;
        meteorvelocity[0] = c.velocity;
        meteorberechnung();
        // The division drops the remainder: level 3 adds 0, level 7 adds 1, and level 26 with
        // velocity 3 gives 3 + 6 = 9.
        EXPECT_EQ(meteorx[0], 300 - c.step) << "level " << c.level;
        EXPECT_EQ(meteory[0], 100);
    }
}

TEST(MeteorFlight, LeavesOnlyOncePastMinusTwentyOne) {
    ship_away();
    // Exactly -21 after the step still counts as on the field; half a pixel further frees the
    // slot.
    meteor_at(-21, 100);
    meteorberechnung();
    EXPECT_TRUE(meteoraktiv[0]);
    meteor_at(-21.5f, 100);
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
}

TEST(MeteorShield, DestroysItForTenPointsAndTwentyFiveEnergy) {
    ship_away();
    shield_at(100, 100);
    schusslevel = 2;
    meteor_at(90, 95);  // bottom-right corner (111, 113) in the shield
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
    EXPECT_EQ(punkte, 10);
    // The cost of 25 is divided by `schusslevel`: 25 / 2 = 12.5.
    EXPECT_FLOAT_EQ(schussenergie, 1000 - 12.5f);
    EXPECT_EQ(explosionx[0], 90);
    EXPECT_EQ(explosiony[0], 95);
    // The second explosion of a shield kill is 20, 20 off the first, against 10, 10 for a kill by
    // a shot.
    EXPECT_EQ(explosionx[1], 110);
    EXPECT_EQ(explosiony[1], 115);
    EXPECT_EQ(count_active(partikelaktiv), 4);
    EXPECT_EQ(partikelx[0], 100);
    EXPECT_EQ(partikely[0], 104);
}

TEST(MeteorShield, ADownShieldStopsNothing) {
    ship_away();
    shield_at(100, 100);
    // Cleared after `shield_at`, so the setup matches the test above except for this flag.
    schildaktiv = false;
    meteor_at(90, 95);
    meteorberechnung();
    EXPECT_TRUE(meteoraktiv[0]);
    EXPECT_EQ(schussenergie, 1000);
}

TEST(MeteorShield, AShieldKillLetsEveryShotOfTheFramePass) {
    ship_away();
    shield_at(100, 100);
    meteor_at(90, 95);
    // The shot lies inside the meteor's box (90 to 111, 95 to 113) and would hit it, but the
    // shield is tested first and the shot flies on. 10 points show that the kill counted once.
    shot_at(0, 95, 100);
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
    EXPECT_TRUE(schussaktiv[0]);
    EXPECT_EQ(punkte, 10);
}

TEST(MeteorShield, AMeteorKilledByTheShieldStillGrindsTheShipThatFrame) {
    xpos = 80;
    ypos = 100;
    shield_at(112, 100);
    schildlevel = 2;
    meteor_at(100, 95);  // the ship's corner (112, 115) is in it, its corner (121, 113) in the shield
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
    // The ship test still runs for a meteor the shield has just destroyed. One contact costs 1 /
    // `schildlevel`, here 0.5 from 100.
    EXPECT_FLOAT_EQ(schild, 99.5f);
}

TEST(MeteorShip, EveryFrameOfContactCosts) {
    xpos = 100.5;
    ypos = 105;
    schildlevel = 2;
    meteor_at(100, 100);  // the ship's top-left corner stays in it while it passes
    // The meteor moves from x = 100 to 81, so its right side ends at 102 and the corner at 100.5
    // stays inside: 20 frames at 0.5 cost 10.
    for (int frame = 0; frame < 20; ++frame) meteorberechnung();
    EXPECT_FLOAT_EQ(schild, 90);
    EXPECT_TRUE(meteoraktiv[0]);
}

TEST(MeteorShip, OnlyTheShipsCornersInTheMeteorCount) {
    // A meteor across the middle of the ship (x 105 to 126, y 97 to 115): none of the
    // ship's corners lies in it.
    xpos = 100;
    ypos = 100;
    // The ship's corners are at x 100 and 132, both outside 105 to 126, so the overlap in the
    // middle goes unnoticed.
    meteor_at(105, 97);
    meteorberechnung();
    EXPECT_EQ(schild, 100);
}

TEST(MeteorShots, OneShotEdgeAndInsideTable) {
    // Shot box x 100 to 121, y 100 to 118.
    struct Case { float sx, sy; bool hit; } cases[] = {
        {100, 109, false}, {100.5f, 109, true}, {121, 109, false}, {120.5f, 109, true},
        {110, 100, false}, {110, 100.5f, true}, {110, 118, false}, {110, 117.5f, true},
    };
    ship_away();
    for (const Case& c : cases) {
        // A row that misses leaves its meteor and shot alive, so both are cleared before the next
        // one.
        for (bool& a : meteoraktiv) a = false;
        schussaktiv[0] = false;
        meteor_at(100, 100);
        shot_at(0, c.sx, c.sy);
        meteorberechnung();
        // Meteor and shot go together: a hit uses up the shot, a miss leaves both.
        EXPECT_EQ(meteoraktiv[0], !c.hit) << c.sx << "," << c.sy;
        EXPECT_EQ(schussaktiv[0], !c.hit) << c.sx << "," << c.sy;
    }
}

TEST(MeteorShots, TwoShotsInOneFrameKillItOnceAndTheSecondFliesOn) {
    ship_away();
    meteor_at(100, 100);
    // Slot 8 is filled before slot 3 to show that the order of slots decides, not the order of
    // firing. The lower slot makes the kill.
    shot_at(8, 110, 110);
    shot_at(3, 111, 111);
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
    EXPECT_FALSE(schussaktiv[3]);
    EXPECT_TRUE(schussaktiv[8]);
    EXPECT_EQ(punkte, 10);
    EXPECT_EQ(count_active(explosionaktiv), 2);
    EXPECT_EQ(explosionx[1], 110);  // the shot kill's second explosion is 10, 10 off
    EXPECT_EQ(explosiony[1], 110);
    EXPECT_EQ(count_active(partikelaktiv), 4);
}

TEST(MeteorCash, EveryTenthKillDropsFiveAtItsCornerAcrossShieldAndShotKills) {
    ship_away();
    // Two kills short of ten, so the first must raise the count to 9 and the second must pay out
    // and reset it to 0.
    meteorcashcounter = 8;
    shield_at(100, 100);
    meteor_at(90, 95);
    meteorberechnung();  // ninth: by the shield
    EXPECT_EQ(meteorcashcounter, 9);
    EXPECT_EQ(count_active(cashaktiv), 0);
    // The shield goes down so that the tenth kill can come from the shot alone, which proves that
    // both kinds share one counter.
    schildaktiv = false;
    meteor_at(200, 150);
    shot_at(0, 210, 160);
    meteorberechnung();  // tenth: by a shot
    EXPECT_EQ(meteorcashcounter, 0);
    ASSERT_TRUE(cashaktiv[0]);
    EXPECT_EQ(cashx[0], 200);
    EXPECT_EQ(cashy[0], 150);
    EXPECT_EQ(cashwert[0], 5);
}

// Brings in `SoundTest` for the checks on which sounds are playing.
class MeteorSound : public SoundTest {};

TEST_F(MeteorSound, ImageZeroBreaksSilentlyOnTheShieldButNotUnderFire) {
    ship_away();
    shield_at(100, 100);
    meteor_at(90, 95, 1, 0);
    meteorberechnung();
    EXPECT_FALSE(meteoraktiv[0]);
    // The meteor is gone but no blast plays; the same kill with image 1 below does play one.
    EXPECT_EQ(playing(blast), 0);
    meteor_at(90, 95, 1, 1);
    meteorberechnung();
    EXPECT_EQ(playing(blast), 1);
    // Stops the blast from the shield kill, so the one counted at the end must come from the shot.
    Mix_HaltChannel(-1);
    schildaktiv = false;
    meteor_at(200, 150, 1, 0);
    shot_at(0, 210, 160);
    meteorberechnung();
    EXPECT_EQ(playing(blast), 1);
}
