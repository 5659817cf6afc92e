#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/playershots.h"
#include "actors/waves.h"
#include "game/state.h"
#include "support/actor_scene.h"

namespace {

// A seed whose first rand() % 15 is (or is not) 10: the fire roll of the first enemy.
unsigned seed_where_first_roll_fires(bool fires) {
    for (unsigned seed = 1;; ++seed) {
        srand(seed);
        if ((rand() % 15 == 10) == fires) return seed;
    }
}

// One enemy in slot 0 that, after this frame's drift and bob, stands at (x, y).
void enemy_at(float x, float y, int hp = 30) {
    gegneraktiv[0] = true;
    gegnervelocity[0] = 1;
    gegnerx[0] = x + 1;
    gegnerindex[0] = 4;  // moving down: y + 1 this frame
    gegnery[0] = y - 1;
    gegnerschild[0] = hp;
}

}  // namespace

TEST(WaveSpawn, FillsEveryFreeSlotAtTheRightEdgeDrawingYSpeedPhase) {
    int d[6];
    rand_draws(31, d);
    gegneraktiv[0] = gegneraktiv[2] = gegneraktiv[4] = true;
    gegnerx[0] = 17;
    initgegner();
    EXPECT_EQ(count_active(gegneraktiv), 5);
    EXPECT_EQ(gegnerx[0], 17);
    const int filled[] = {1, 3};
    for (int n = 0; n < 2; ++n) {
        const int i = filled[n];
        EXPECT_EQ(gegnery[i], d[3 * n] % 174 + 40);
        EXPECT_EQ(gegnerx[i], 320);
        EXPECT_EQ(gegnervelocity[i], d[3 * n + 1] % 2 + 1);
        EXPECT_EQ(gegnerindex[i], d[3 * n + 2] % 39);
        EXPECT_EQ(gegnerschild[i], 30);
    }
}

TEST(WaveSpawn, AFullPoolDrawsNoRandomNumbers) {
    for (bool& a : gegneraktiv) a = true;
    srand(8);
    initgegner();
    const int next = rand();
    srand(8);
    EXPECT_EQ(next, rand());
}

TEST(WaveFlight, LeavesOnlyOncePastMinusTwentyNine) {
    ship_away();
    struct Case { int speed, updates; bool stays; } cases[] = {
        {1, 349, true}, {1, 350, false}, {2, 174, true}, {2, 175, false},
    };
    for (const Case& c : cases) {
        gegneraktiv[0] = true;
        gegnerx[0] = 320;
        gegnery[0] = 100;
        gegnervelocity[0] = float(c.speed);
        gegnerindex[0] = 0;
        for (int n = 0; n < c.updates; ++n) berechnegegner();
        EXPECT_EQ(gegneraktiv[0], c.stays) << c.speed << " x " << c.updates;
    }
}

TEST(WaveFlight, BobsTwentyDownTwentyUpAndTurnsAtTheLimits) {
    ship_away();
    struct Case { int phase; float y; int to_phase; float to_y; } cases[] = {
        {4, 100, 5, 101},    // moving down
        {18, 100, 19, 101},  // last frame down
        {19, 100, 20, 99},   // first frame up
        {39, 100, 0, 101},   // wraps and moves down
        {5, 213, 20, 213},   // would pass 213: turns, and y ends where it started
        {5, 212, 6, 213},    // reaches 213 exactly: no turn
        {25, 40, 0, 39},     // climbs past 40: turns, one below the limit for a frame
        {25, 41, 26, 40},    // reaches 40 exactly: no turn
        {0, 39, 1, 40},      // the frame after the top turn
    };
    for (const Case& c : cases) {
        gegneraktiv[0] = true;
        gegnerx[0] = 200;
        gegnervelocity[0] = 1;
        gegnerindex[0] = c.phase;
        gegnery[0] = c.y;
        berechnegegner();
        EXPECT_EQ(gegnerindex[0], c.to_phase) << c.phase << " at " << c.y;
        EXPECT_EQ(gegnery[0], c.to_y) << c.phase << " at " << c.y;
    }
}

TEST(WaveFire, OneRollInFifteenFiresFromTheLeftEdgeSixBelowTheTop) {
    ship_away();
    srand(seed_where_first_roll_fires(true));
    enemy_at(200, 100);
    berechnegegner();
    ASSERT_TRUE(gegnerschussaktiv[0]);
    EXPECT_EQ(gegnerschussx[0], 200);
    EXPECT_EQ(gegnerschussy[0], 106);
    srand(seed_where_first_roll_fires(false));
    gegnerschussaktiv[0] = false;
    enemy_at(200, 100);
    berechnegegner();
    EXPECT_FALSE(gegnerschussaktiv[0]);
}

TEST(WaveFire, AnEnemyLeavingThisFrameStillRollsAndFires) {
    ship_away();
    srand(seed_where_first_roll_fires(true));
    enemy_at(-29.5f, 100);
    berechnegegner();
    EXPECT_FALSE(gegneraktiv[0]);
    EXPECT_TRUE(gegnerschussaktiv[0]);
}

TEST(WaveShots, AShotPointOnTheEdgeMisses) {
    ship_away();
    srand(seed_where_first_roll_fires(false));
    // Enemy box x 100 to 129, y 100 to 127.
    struct Case { float sx, sy; bool hit; } cases[] = {
        {100, 110, false}, {100.5f, 110, true}, {129, 110, false}, {128.5f, 110, true},
        {110, 100, false}, {110, 100.5f, true}, {110, 127, false}, {110, 126.5f, true},
    };
    for (const Case& c : cases) {
        srand(seed_where_first_roll_fires(false));
        enemy_at(100, 100);
        schussaktiv[0] = false;
        shot_at(0, c.sx, c.sy);
        berechnegegner();
        EXPECT_EQ(gegnerschild[0], c.hit ? 29 : 30) << c.sx << "," << c.sy;
        EXPECT_EQ(schussaktiv[0], !c.hit) << c.sx << "," << c.sy;
    }
}

TEST(WaveShots, TheLastHitPointGoesOnceAndTheOtherShotFliesOn) {
    ship_away();
    srand(seed_where_first_roll_fires(false));
    punkte = 0;
    enemy_at(100, 100, 1);
    shot_at(2, 110, 110);
    shot_at(40, 112, 112);
    berechnegegner();
    EXPECT_FALSE(gegneraktiv[0]);
    EXPECT_FALSE(schussaktiv[2]);
    EXPECT_TRUE(schussaktiv[40]);
    EXPECT_EQ(punkte, 150);
    EXPECT_EQ(count_active(explosionaktiv), 2);
    EXPECT_EQ(explosionx[1], 120);
    EXPECT_EQ(explosiony[1], 120);
    EXPECT_EQ(count_active(partikelaktiv), 4);
    EXPECT_EQ(partikelx[0], 114);
    EXPECT_EQ(partikely[0], 113);
    EXPECT_EQ(count_active(cashaktiv), 1);
    EXPECT_EQ(cashx[0], 100);
    EXPECT_EQ(cashy[0], 100);
    EXPECT_EQ(cashwert[0], 10);
}

TEST(WaveShots, ThirtyHitsToDestroy) {
    ship_away();
    srand(seed_where_first_roll_fires(false));
    enemy_at(100, 100);
    for (int i = 0; i < 29; ++i) shot_at(i, 110, 110);
    berechnegegner();
    EXPECT_TRUE(gegneraktiv[0]);
    EXPECT_EQ(gegnerschild[0], 1);
}

TEST(WaveShield, TheCentreAloneIsEnoughAndTheKillPaysNoCash) {
    ship_away();
    srand(seed_where_first_roll_fires(false));
    schildaktiv = true;
    schildx = 100;
    schildy = 100;
    struct Case { float level, energy_left; } cases[] = {{1, 950}, {2, 975}};
    for (const Case& c : cases) {
        schusslevel = c.level;
        schussenergie = 1000;
        punkte = 0;
        // No corner in the 15 x 20 shield, the centre (107, 110) in it.
        enemy_at(93, 97);
        shot_at(0, 110, 110);  // a shot in the box: it passes the destroyed enemy
        berechnegegner();
        EXPECT_FALSE(gegneraktiv[0]);
        EXPECT_EQ(punkte, 150);
        EXPECT_FLOAT_EQ(schussenergie, c.energy_left);
        EXPECT_TRUE(schussaktiv[0]);
        EXPECT_EQ(count_active(cashaktiv), 0);
    }
}

TEST(WaveShip, EveryFrameOfContactCostsFiveDividedByShieldLevel) {
    struct Case { float level, after_three; } cases[] = {{1, 85}, {2, 92.5f}};
    for (const Case& c : cases) {
        schild = 100;
        schildlevel = c.level;
        xpos = 80;  // the ship's right edge reaches into the enemy
        ypos = 100;
        enemy_at(100, 90);
        for (int frame = 0; frame < 3; ++frame) {
            gegnerx[0] = 101;
            berechnegegner();
        }
        EXPECT_FLOAT_EQ(schild, c.after_three) << c.level;
        EXPECT_TRUE(gegneraktiv[0]);
    }
}

TEST(WaveShip, OnlyTheShipsCornersInTheEnemyCount) {
    xpos = 100;  // ship x 100 to 132, y 100 to 115
    ypos = 100;
    struct Case { float x, y, schild_left; } cases[] = {
        {98, 95, 95},    // holds the ship's two left corners
        {102, 95, 100},  // across the ship's middle, x 102 to 131: no corner of the ship in it
    };
    for (const Case& c : cases) {
        schild = 100;
        enemy_at(c.x, c.y);
        berechnegegner();
        EXPECT_FLOAT_EQ(schild, c.schild_left) << c.x;
    }
}
