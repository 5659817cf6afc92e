#include <gtest/gtest.h>

#include "actors/effects.h"
#include "actors/enemyshots.h"
#include "actors/playershots.h"
#include "actors/rules.h"
#include "game/state.h"
#include "support/actor_scene.h"

namespace {

// The three pools seen through one set of handles, for the checks they share.
struct Pool {
    const char* name;
    float* x;
    float* y;
    float* xv;
    float* yv;
    int* index;
    bool* aktiv;
    int slots;
    int size;
    float damage;
    void (*update)();
};

const Pool pools[] = {
    {"aimed", gegnerschussx, gegnerschussy, gegnerschussrichtungx, gegnerschussrichtungy,
     gegnerschussindex, gegnerschussaktiv, GEGNERSCHUSS_SLOTS, 15, 15, gegnerschussberechnung},
    {"second aimed", gegnerschussx3, gegnerschussy3, gegnerschussrichtungx3,
     gegnerschussrichtungy3, gegnerschussindex3, gegnerschussaktiv3, GEGNERSCHUSS_SLOTS, 20, 15,
     gegnerschussberechnung3},
    {"ring", minenschussx, minenschussy, minenschussxv, minenschussyv, minenschussindex,
     minenschussaktiv, MINENSCHUSS_SLOTS, 15, 5, minenschussberechnung},
};

void place(const Pool& p, int i, float x, float y, float xv = 0, float yv = 0) {
    p.aktiv[i] = true;
    p.x[i] = x;
    p.y[i] = y;
    p.xv[i] = xv;
    p.yv[i] = yv;
    p.index[i] = 0;
}

}  // namespace

TEST(AimedShot, FliesToWhereTheGunPointWasInFiftyFrames) {
    xpos = 50;  // gun point (66, 107)
    ypos = 100;
    initgegnerschuss(310, 100);
    ASSERT_TRUE(gegnerschussaktiv[0]);
    EXPECT_NEAR(gegnerschussrichtungx[0], -4.88f, 1e-5);
    EXPECT_NEAR(gegnerschussrichtungy[0], 0.14f, 1e-5);
    EXPECT_EQ(gegnerschussindex[0], 0);
    // The aim is fixed when fired: the ship moving away does not steer it.
    xpos = 200;
    ypos = 200;
    for (int frame = 0; frame < 50; ++frame) gegnerschussberechnung();
    ASSERT_TRUE(gegnerschussaktiv[0]);
    EXPECT_NEAR(gegnerschussx[0], 66, 1e-3);
    EXPECT_NEAR(gegnerschussy[0], 107, 1e-3);
    // And on past it along the same line.
    gegnerschussberechnung();
    EXPECT_NEAR(gegnerschussx[0], 61.12, 1e-3);
}

TEST(AimedShot, TheSecondKindArrivesInThirtyFrames) {
    xpos = 50;
    ypos = 100;
    initgegnerschuss3(306, 70);
    EXPECT_NEAR(gegnerschussrichtungx3[0], -8, 1e-5);
    EXPECT_NEAR(gegnerschussrichtungy3[0], 37.0f / 30, 1e-5);
    EXPECT_FALSE(gegnerschussaktiv[0]);
}

TEST(AimedShot, TheVelocityIsWorkedOutInDouble) {
    // Worked out in float the same aim would come to -4.87980032.
    xpos = 50.01;
    ypos = 100;
    initgegnerschuss(310, 100);
    EXPECT_EQ(gegnerschussrichtungx[0], -4.87979984f);
}

TEST(AimedShot, AnEleventhIsNotFired) {
    ship_away();
    for (int i = 0; i < GEGNERSCHUSS_SLOTS; ++i) initgegnerschuss(float(10 * i), 50);
    initgegnerschuss(300, 60);
    initgegnerschuss3(300, 60);  // the other pool is not touched by the first being full
    EXPECT_EQ(count_active(gegnerschussaktiv), GEGNERSCHUSS_SLOTS);
    for (int i = 0; i < GEGNERSCHUSS_SLOTS; ++i) EXPECT_EQ(gegnerschussx[i], float(10 * i));
    EXPECT_TRUE(gegnerschussaktiv3[0]);
}

TEST(RingShot, AWholeRingFiresTheTwelveDirectionsClockwiseFromUp) {
    initminenschuss(100, 100);
    const float xv[12] = {0, 0.75f, 1.5f, 2, 1.5f, 0.75f, 0, -0.75f, -1.5f, -2, -1.5f, -0.75f};
    const float yv[12] = {-2, -1.5f, -0.75f, 0, 0.75f, 1.5f, 2, 1.5f, 0.75f, 0, -0.75f, -1.5f};
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(minenschussaktiv[i]);
        EXPECT_EQ(minenschussxv[i], xv[i]) << i;
        EXPECT_EQ(minenschussyv[i], yv[i]) << i;
        EXPECT_EQ(minenschussx[i], 100);
    }
    EXPECT_EQ(count_active(minenschussaktiv), 12);
    EXPECT_EQ(minenschusscounter, 0);
}

TEST(RingShot, ARingCutShortIsFinishedByTheNextCall) {
    for (bool& a : minenschussaktiv) a = true;
    const int free_slots[] = {3, 9, 20, 41, 59};
    for (int i : free_slots) minenschussaktiv[i] = false;
    minenschussindex[3] = 2;
    initminenschuss(100, 100);
    EXPECT_EQ(minenschusscounter, 5);
    EXPECT_EQ(minenschussyv[3], -2);    // direction 0
    EXPECT_EQ(minenschussxv[59], 1.5f);  // direction 4
    EXPECT_EQ(minenschussyv[59], 0.75f);
    EXPECT_EQ(minenschussindex[3], 2);  // the frame is left as it was
    // With the pool empty again the next ring fires only 5 to 11.
    for (bool& a : minenschussaktiv) a = false;
    initminenschuss(50, 50);
    EXPECT_EQ(count_active(minenschussaktiv), 7);
    EXPECT_EQ(minenschussxv[0], 0.75f);  // direction 5
    EXPECT_EQ(minenschussyv[0], 1.5f);
    EXPECT_EQ(minenschussxv[6], -0.75f);  // direction 11
    EXPECT_EQ(minenschussyv[6], -1.5f);
    EXPECT_EQ(minenschusscounter, 0);
}

TEST(EnemyShots, EveryPoolMovesAndCyclesThreeFrames) {
    ship_away();
    for (const Pool& p : pools) {
        place(p, 2, 100, 60, -1.5f, 0.25f);
        for (int frame = 1; frame <= 4; ++frame) {
            p.update();
            EXPECT_EQ(p.index[2], frame % 3) << p.name;
        }
        EXPECT_EQ(p.x[2], 94) << p.name;
        EXPECT_EQ(p.y[2], 61) << p.name;
    }
}

TEST(EnemyShots, BoundsOfEveryPool) {
    ship_away();
    for (const Pool& p : pools) {
        const float s = float(p.size);
        struct Case { float x, y; bool stays; } cases[] = {
            {-s, 100, true},        {-s - 0.5f, 100, false},  // left
            {320, 100, true},       {320.5f, 100, false},     // right
            {100, 240, true},       {100, 240.5f, false},     // bottom
            {100, -s, true},        {100, -s - 0.5f, false},  // top, above the heads-up band
        };
        for (int i = 0; i < 8; ++i) place(p, i, cases[i].x, cases[i].y);
        p.update();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p.aktiv[i], cases[i].stays) << p.name << " " << cases[i].x << "," << cases[i].y;
    }
}

TEST(EnemyShots, TheShieldStopsAShotForFiveEnergyDividedByShotLevel) {
    ship_away();
    schildaktiv = true;
    schildx = 100;
    schildy = 100;
    schusslevel = 2;
    for (const Pool& p : pools) {
        for (bool& a : explosionaktiv) a = false;
        schussenergie = 100;
        place(p, 0, 110, 110);  // its top-left corner in the shield
        p.update();
        EXPECT_FALSE(p.aktiv[0]) << p.name;
        EXPECT_FLOAT_EQ(schussenergie, 97.5f) << p.name;
        EXPECT_EQ(count_active(explosionaktiv), 1) << p.name;
        EXPECT_EQ(explosionx[0], 110) << p.name;
        EXPECT_EQ(schild, 100) << p.name;
    }
}

TEST(EnemyShots, HittingTheShipCostsThePoolsDamageAndEndsTheShot) {
    xpos = 100;
    ypos = 100;
    schildlevel = 3;
    for (const Pool& p : pools) {
        schild = 100;
        place(p, 0, 120, 90);  // bottom-left corner in the ship
        p.update();
        EXPECT_FALSE(p.aktiv[0]) << p.name;
        EXPECT_FLOAT_EQ(schild, 100 - p.damage / 3) << p.name;
    }
}

TEST(EnemyShots, OnlyTheShotsCornersInTheShipCount) {
    // A 20 x 20 shot across the 15-high ship with its corners above and below it.
    xpos = 100;
    ypos = 100;
    place(pools[1], 0, 105, 97);
    gegnerschussberechnung3();
    EXPECT_TRUE(gegnerschussaktiv3[0]);
    EXPECT_EQ(schild, 100);
}

TEST(EnemyShots, AShotOnShieldAndShipPaysBothAndLeavesTwoExplosions) {
    xpos = 100;
    ypos = 100;
    schildaktiv = true;
    schildx = 132;
    schildy = 100;
    place(pools[0], 0, 125, 105);  // top-left in the ship, top-right in the shield
    gegnerschussberechnung();
    EXPECT_FALSE(gegnerschussaktiv[0]);
    EXPECT_FLOAT_EQ(schussenergie, 995);
    EXPECT_FLOAT_EQ(schild, 85);
    EXPECT_EQ(count_active(explosionaktiv), 2);
}

TEST(EnemyShots, AShotPastItsBoundStillHitsTheShipInThatFrame) {
    xpos = 100;
    ypos = 230;
    place(pools[2], 0, 110, 240.5f);  // below 240, its corner still in the ship box
    minenschussberechnung();
    EXPECT_FALSE(minenschussaktiv[0]);
    EXPECT_FLOAT_EQ(schild, 95);
    EXPECT_EQ(count_active(explosionaktiv), 1);
}
