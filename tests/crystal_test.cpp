#include <gtest/gtest.h>

#include "actors/crystal.h"
#include "actors/playershots.h"
#include "support/actor_scene.h"
#include "game/state.h"

namespace {

void kettenschritte(int n) {
    for (int i = 0; i < n; ++i) drachenberechnung();
}

// Segment k of chain i (0 is the root).
float segx(int k, int i) {
    const float* xs[] = {drachex, drachex1, drachex2, drachex3, drachex4, drachex5};
    return xs[k][i];
}
float segy(int k, int i) {
    const float* ys[] = {drachey, drachey1, drachey2, drachey3, drachey4, drachey5};
    return ys[k][i];
}

}  // namespace

TEST(Crystal, FliesInFor93FramesAndGrowsSixChainsAtTheirRoots) {
    level = 13;
    kristallaktiv = true;
    kristallberechnung();
    EXPECT_FLOAT_EQ(kristallx, 317.5f);  // the starting frame already moves
    for (int i = 1; i < 92; ++i) kristallberechnung();
    EXPECT_EQ(count_active(drachenaktiv), 0);
    kristallberechnung();
    EXPECT_FLOAT_EQ(kristallx, 87.5f);
    EXPECT_EQ(kristallindex, 3);

    struct Wurzel {
        float x, y;
        bool hoch;
    };
    const Wurzel wurzeln[] = {
        {112.5f, 123, true},  {150.5f, 108, true},  {187.5f, 113, true},
        {112.5f, 163, false}, {150.5f, 173, false}, {187.5f, 163, false},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(drachenaktiv[i]) << i;
        EXPECT_FLOAT_EQ(drachex[i], wurzeln[i].x) << i;
        EXPECT_FLOAT_EQ(drachey[i], wurzeln[i].y) << i;
        EXPECT_FLOAT_EQ(drachex5[i], wurzeln[i].x) << i;
        EXPECT_FLOAT_EQ(drachey5[i], wurzeln[i].y) << i;
        EXPECT_EQ(drachehochrunter[i], wurzeln[i].hoch) << i;
        EXPECT_FLOAT_EQ(drachep1y[i], wurzeln[i].y + (wurzeln[i].hoch ? -40 : 40)) << i;
        EXPECT_EQ(drachenschild[i], 23) << i;
    }
    EXPECT_EQ(count_active(drachenaktiv), 6);
}

TEST(Crystal, WaitsForTheLastChainThenLeavesInTheNextFrame) {
    level = 13;
    kristallaktiv = true;
    for (int i = 0; i < 93; ++i) kristallberechnung();
    for (int i = 0; i < 5; ++i) drachenaktiv[i] = false;
    for (int i = 0; i < 50; ++i) kristallberechnung();
    EXPECT_FLOAT_EQ(kristallx, 87.5f);

    // The last chain dies in the chain update, after the crystal's in the same frame.
    drachenschild[5] = 1;
    drachenindex[5] = 0;
    shot_at(0, drachex5[5] + 5, drachey5[5] + 0.5f * 1 + 5);
    kristallberechnung();
    drachenberechnung();
    ASSERT_FALSE(drachenaktiv[5]);
    EXPECT_FLOAT_EQ(kristallx, 87.5f);

    for (int i = 0; i < 93; ++i) kristallberechnung();
    EXPECT_TRUE(kristallaktiv);
    EXPECT_FLOAT_EQ(kristallx, 320.0f);
    kristallberechnung();  // the 94th frame of the retreat, at 322.5
    EXPECT_FALSE(kristallaktiv);
    EXPECT_EQ(kristallindex, 4);
}

TEST(Crystal, ChainUnfoldsIn80FramesAndMakesItsFirstSwingMoveInTheLast) {
    level = 13;
    dracheninit(100, 150, true);
    kettenschritte(79);
    EXPECT_EQ(drachenindex[0], 0.0f);
    EXPECT_FLOAT_EQ(drachey5[0], 150 - 39.5f);
    drachenberechnung();
    EXPECT_EQ(drachenindex[0], 1.0f);
    EXPECT_EQ(drachenbewegungscounter[0], 1);
    // Tip at (0, -40) from the root, then one swing move (+1, +1).
    EXPECT_FLOAT_EQ(drachex5[0], 101.0f);
    EXPECT_FLOAT_EQ(drachey5[0], 111.0f);
    // Segment k about 8k out before that move, 0.2k more on each axis after it.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(segx(k, 0), 100 + 0.2f * k, 1e-3) << k;
        EXPECT_NEAR(segy(k, 0), 150 - 8 * k + 0.2f * k, 1e-3) << k;
    }
    EXPECT_EQ(drachex[0], 100.0f);
    EXPECT_EQ(drachey[0], 150.0f);
}

// Frame (counted from the spawn) of each tower shot in the first two cycles, and where it
// leaves relative to the root: the swing's corners plus 2 on y.
TEST(Crystal, TowerShotsLeaveFromTheFourCornersWithTwoMovesInALegsLastFrame) {
    struct Schuss {
        int frame;
        float dx, hochdy, runterdy;
    };
    const Schuss schuesse[] = {
        {109, 30, -8, 12}, {138, 0, 22, -18}, {167, -30, -8, 12}, {196, 0, -38, 42},
        {226, 30, -8, 12},  // a full cycle is 120 moves in 117 frames
    };
    const bool richtungen[] = {true, false};
    for (bool hoch : richtungen) {
        for (bool& aktiv : drachenaktiv) aktiv = false;
        for (bool& aktiv : drachenschussaktiv) aktiv = false;
        level = 13;
        dracheninit(100, 150, hoch);
        int frame = 0;
        for (int n = 0; n < 5; ++n) {
            const Schuss& s = schuesse[n];
            kettenschritte(s.frame - 1 - frame);
            EXPECT_FALSE(drachenschussaktiv[n]) << hoch << " shot " << n;
            drachenberechnung();
            frame = s.frame;
            ASSERT_TRUE(drachenschussaktiv[n]) << hoch << " shot " << n;
            EXPECT_NEAR(drachenschussx[n], 100 + s.dx, 1e-3) << hoch << " shot " << n;
            EXPECT_NEAR(drachenschussy[n], 150 + (hoch ? s.hochdy : s.runterdy), 1e-3)
                << hoch << " shot " << n;
            // The rod stays straight: segment k lies k/5 of the way from root to tip.
            for (int k = 1; k <= 4; ++k) {
                EXPECT_NEAR(segx(k, 0), 100 + (drachex5[0] - 100) * k / 5, 1e-3) << k;
                EXPECT_NEAR(segy(k, 0), 150 + (drachey5[0] - 150) * k / 5, 1e-3) << k;
            }
        }
        // The count started over after the fourth leg: shot 5 is move 30 again, and move 31
        // of the second leg follows in the same frame.
        EXPECT_EQ(drachenindex[0], 2.0f);
        EXPECT_EQ(drachenbewegungscounter[0], 31);
    }
}

TEST(Crystal, OnlyTheTipBoxTakesHitsAndItsEdgesMiss) {
    struct Fall {
        float dx, dy;
        bool trifft;
    };
    const Fall faelle[] = {
        {0, 5, false}, {10, 5, false}, {5, 0, false}, {5, 10, false},
        {0.5f, 0.5f, true}, {9.5f, 9.5f, true},
    };
    for (const Fall& f : faelle) {
        level = 13;
        drachenaktiv[0] = false;
        schussaktiv[0] = false;
        dracheninit(100, 150, false);
        kettenschritte(80);  // unfolded; the next frame moves the tip by (+1, -1)
        shot_at(0, drachex5[0] + 1 + f.dx, drachey5[0] - 1 + f.dy);
        drachenberechnung();
        EXPECT_EQ(drachenschild[0], f.trifft ? 22 : 23) << f.dx << "," << f.dy;
        EXPECT_EQ(schussaktiv[0], !f.trifft) << f.dx << "," << f.dy;
    }
}

TEST(Crystal, RootAndMiddleSegmentsTakeNoHits) {
    level = 13;
    dracheninit(100, 150, true);
    kettenschritte(20);  // unfolding: the next frame moves segment 2 by 0.2 and the tip by 0.5
    shot_at(0, drachex[0] + 5, drachey[0] + 5);
    shot_at(1, drachex2[0] + 5, drachey2[0] - 0.2f + 5);
    drachenberechnung();
    EXPECT_EQ(drachenschild[0], 23);
    EXPECT_TRUE(schussaktiv[0]);
    EXPECT_TRUE(schussaktiv[1]);
}

TEST(Crystal, LastOfSeveralShotsKillsAndEveryShotInsideIsUsedUp) {
    level = 13;
    punkte = 1000;
    dracheninit(100, 150, true);
    drachenschild[0] = 2;
    for (int i = 0; i < 4; ++i) shot_at(10 + i, drachex5[0] + 3 + i, drachey5[0] - 0.5f + 5);
    drachenberechnung();
    EXPECT_FALSE(drachenaktiv[0]);
    EXPECT_EQ(drachenschild[0], -2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(schussaktiv[10 + i]) << i;
    EXPECT_EQ(punkte, 1500);
    // A dead chain no longer takes shots or pays.
    shot_at(20, drachex5[0] + 5, drachey5[0] + 5);
    drachenberechnung();
    EXPECT_TRUE(schussaktiv[20]);
    EXPECT_EQ(punkte, 1500);
}

TEST(Crystal, TowerShotSpawnsTwoBelowAndFliesLeftOneAndAHalfAFrame) {
    initdrachenschuss(200, 100);
    EXPECT_FLOAT_EQ(drachenschussx[0], 200.0f);
    EXPECT_FLOAT_EQ(drachenschussy[0], 102.0f);
    xpos = 10;
    ypos = 200;
    for (int i = 0; i < 10; ++i) drachenschussberechnung();
    EXPECT_FLOAT_EQ(drachenschussx[0], 185.0f);
    EXPECT_FLOAT_EQ(drachenschussy[0], 102.0f);
    EXPECT_TRUE(drachenschussaktiv[0]);
}

TEST(Crystal, TowerShotPoolOfThirtyIgnoresTheThirtyFirst) {
    for (int i = 0; i < DRACHENSCHUSS_SLOTS; ++i) initdrachenschuss(float(i), 50);
    initdrachenschuss(300, 50);
    for (int i = 0; i < DRACHENSCHUSS_SLOTS; ++i) EXPECT_FLOAT_EQ(drachenschussx[i], float(i));
}

TEST(Crystal, TowerShotCostsFifteenOverShieldLevelAndEnds) {
    const float stufen[] = {1, 2, 3};
    for (float stufe : stufen) {
        schildlevel = stufe;
        schild = 100;
        xpos = 100;
        ypos = 100;
        drachenschussaktiv[0] = false;
        initdrachenschuss(120, 101);  // y 103, inside the ship's 100..115
        drachenschussberechnung();
        EXPECT_FLOAT_EQ(schild, 100 - 15 / stufe) << stufe;
        EXPECT_FALSE(drachenschussaktiv[0]);
    }
}

TEST(Crystal, TowerShotLeavingTheLeftEdgeCanStillHitTheShip) {
    xpos = -20;
    ypos = 100;
    schild = 100;
    initdrachenschuss(1, 101);
    drachenschussberechnung();  // x -0.5: past the edge, its right corners inside the ship
    EXPECT_FALSE(drachenschussaktiv[0]);
    EXPECT_FLOAT_EQ(schild, 85.0f);

    xpos = 100;
    initdrachenschuss(1, 101);
    drachenschussberechnung();
    EXPECT_FALSE(drachenschussaktiv[0]);
    EXPECT_FLOAT_EQ(schild, 85.0f);
}
