#include <gtest/gtest.h>

#include <algorithm>

#include "actors/meteors.h"
#include "actors/playershots.h"
#include "support/actor_scene.h"
#include "actors/rules.h"
#include "actors/wall.h"
#include "game/state.h"

namespace {

void schritte(int n) {
    for (int i = 0; i < n; ++i) mauergegnerberechnung();
}

// The ship parked where the wall neither reaches it nor moves: core corner inside the box.
void schiffaufkern() {
    xpos = mauergegnerx[0] - 10;
    ypos = mauergegnery[0] - 5;
}

// A complete wall at (160, 120), the ship resting on its core.
void fertigemauer() {
    initmauergegner(160, 120);
    xpos = 150;
    ypos = 115;
    schritte(56);
    schiffaufkern();
    schild = 100000;
}

}  // namespace

TEST(Wall, BuildsUpOneBlockEveryOtherFrameInSlotOrder) {
    initmauergegner(160, 120);
    EXPECT_EQ(count_active(mauergegneraktiv), 1);
    EXPECT_TRUE(mauergegneraktiv[0]);
    struct Stand {
        int updates;
        int letzterblock;
    };
    const Stand staende[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {55, 27}, {56, 28}, {80, 28}};
    int gelaufen = 0;
    xpos = 10;
    ypos = 220;
    for (const Stand& s : staende) {
        schritte(s.updates - gelaufen);
        gelaufen = s.updates;
        for (int k = 0; k < MAUER_SLOTS; ++k)
            EXPECT_EQ(mauergegneraktiv[k], k <= s.letzterblock) << s.updates << " block " << k;
        EXPECT_EQ(maueristfertig, s.updates >= 56) << s.updates;
    }
}

TEST(Wall, CompleteWallCoversTheSquareAndTheFourSideBlocks) {
    initmauergegner(160, 120);
    float links = 1e9, rechts = -1e9, oben = 1e9, unten = -1e9;
    for (int k = 0; k <= 24; ++k) {
        links = std::min(links, mauergegnerx[k]);
        rechts = std::max(rechts, mauergegnerx[k] + mauergegnerw);
        oben = std::min(oben, mauergegnery[k]);
        unten = std::max(unten, mauergegnery[k] + mauergegnerh);
    }
    EXPECT_FLOAT_EQ(links, 136.0f);
    EXPECT_FLOAT_EQ(rechts, 196.0f);
    EXPECT_FLOAT_EQ(oben, 96.0f);
    EXPECT_FLOAT_EQ(unten, 156.0f);
    const float seiten[4][2] = {{196, 120}, {160, 156}, {124, 120}, {160, 84}};
    for (int k = 25; k <= 28; ++k) {
        EXPECT_FLOAT_EQ(mauergegnerx[k], seiten[k - 25][0]) << k;
        EXPECT_FLOAT_EQ(mauergegnery[k], seiten[k - 25][1]) << k;
    }
    // Every one of the 29 places is different: the blocks touch without overlapping.
    for (int a = 0; a <= 28; ++a)
        for (int b = a + 1; b <= 28; ++b)
            EXPECT_FALSE(mauergegnerx[a] == mauergegnerx[b] && mauergegnery[a] == mauergegnery[b])
                << a << " " << b;
}

TEST(Wall, WhileBuildingItNeitherMovesNorTakesHitsNorHurts) {
    initmauergegner(160, 120);
    // The ship inside block 1's place, a shot in the core.
    xpos = 160 + 12 + 6 - 32;
    ypos = 120 + 6;
    shot_at(0, 165, 125);
    schritte(55);
    EXPECT_FLOAT_EQ(mauergegnerx[0], 160.0f);
    EXPECT_FLOAT_EQ(mauergegnery[0], 120.0f);
    EXPECT_EQ(mauergegnerschild[0], 20);
    EXPECT_TRUE(schussaktiv[0]);
    EXPECT_FLOAT_EQ(schild, 100.0f);

    // The 56th update completes the wall and already acts.
    mauergegnerberechnung();
    EXPECT_TRUE(maueristfertig);
    EXPECT_FALSE(schussaktiv[0]);
    EXPECT_LT(schild, 100.0f);
}

TEST(Wall, CoreHomesIntoTheShipBoxAndRestsThere) {
    // Whole-pixel offsets of the core from the ship along one axis, the other at rest.
    struct Fall {
        bool achsex;
        float abstand;
        float schritt;
    };
    const Fall faelle[] = {
        {true, -40, 1},  {true, -1, 1},  {true, 0, 1},   {true, 1, 0},     {true, 16, 0},
        {true, 31, 0},   {true, 32, 0},  {true, 33, -1}, {true, 60, -1},
        {false, -20, 1}, {false, 0, 1},  {false, 1, 0},  {false, 8, 0},    {false, 15, 0},
        {false, 16, -1}, {false, 30, -1},
    };
    for (const Fall& f : faelle) {
        fertigemauer();
        float* achse = f.achsex ? mauergegnerx : mauergegnery;
        (f.achsex ? xpos : ypos) = achse[0] - f.abstand;
        const float kern = achse[0], aussen = achse[28], frei = achse[29];
        mauergegnerberechnung();
        // The whole pool moves, the unused slot too.
        EXPECT_FLOAT_EQ(achse[0], kern + f.schritt) << f.achsex << " " << f.abstand;
        EXPECT_FLOAT_EQ(achse[28], aussen + f.schritt) << f.achsex << " " << f.abstand;
        EXPECT_FLOAT_EQ(achse[29], frei + f.schritt) << f.achsex << " " << f.abstand;
    }
}

TEST(Wall, BlockTakesTwentyHitsAndEdgesMiss) {
    fertigemauer();
    const int k = 9;  // a block of the second ring, away from the ship
    const float bx = mauergegnerx[k], by = mauergegnery[k];
    // The wall rests, so the block stays put. Edge shots first.
    shot_at(0, bx, by + 6);
    shot_at(1, bx + 12, by + 6);
    shot_at(2, bx + 6, by);
    shot_at(3, bx + 6, by + 12);
    mauergegnerberechnung();
    EXPECT_EQ(mauergegnerschild[k], 20);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(schussaktiv[i]);
        schussaktiv[i] = false;
    }
    // 19 hits in one frame leave it standing; the 20th kills it, and no score is paid.
    punkte = 0;
    for (int i = 0; i < 19; ++i) shot_at(i, bx + 0.5f + 0.5f * i, by + 6);
    mauergegnerberechnung();
    EXPECT_TRUE(mauergegneraktiv[k]);
    EXPECT_EQ(mauergegnerschild[k], 1);
    shot_at(0, bx + 6, by + 6);
    shot_at(1, bx + 7, by + 6);  // also used up beyond the last hit point
    mauergegnerberechnung();
    EXPECT_FALSE(mauergegneraktiv[k]);
    EXPECT_FALSE(schussaktiv[0]);
    EXPECT_FALSE(schussaktiv[1]);
    EXPECT_EQ(punkte, 0);
}

TEST(Wall, WithoutItsCoreTheWallStandsStillAndStillHurts) {
    fertigemauer();
    mauergegnerschild[0] = 1;
    shot_at(0, mauergegnerx[0] + 6, mauergegnery[0] + 6);
    mauergegnerberechnung();
    ASSERT_FALSE(mauergegneraktiv[0]);

    // The ship flies into the right side block: the wall does not follow or give way.
    const float bx = mauergegnerx[25], by = mauergegnery[25];
    xpos = bx + 6;
    ypos = by + 3;
    schild = 100;
    schildlevel = 2;
    schritte(3);
    EXPECT_FLOAT_EQ(mauergegnerx[25], bx);
    EXPECT_FLOAT_EQ(mauergegnery[25], by);
    EXPECT_FLOAT_EQ(schild, 100 - 3 * 2.5f);
}

TEST(Wall, EveryBlockTheShipTouchesCostsFivePerFrame) {
    fertigemauer();
    mauergegneraktiv[0] = false;  // no homing: the wall stays where it is
    // The ship's left corners in blocks 9 (24, 0) and 10 (24, 12), straddling their seam.
    xpos = mauergegnerx[9] + 6;
    ypos = mauergegnery[9] + 5;
    schild = 100;
    mauergegnerberechnung();
    EXPECT_FLOAT_EQ(schild, 90.0f);
}

TEST(Wall, SmashesMeteorsWithoutScoreOrCash) {
    struct Fall {
        float dx, dy;  // meteor corner from the block's corner
        bool zerstoert;
    };
    // Block 12 x 12, meteor 21 x 18 with its centre at (10, 9); the side block below the
    // wall has no other block below or beside it.
    const Fall faelle[] = {
        {-5, 1, true},     // only the centre lies inside
        {12, 0, false},    // top-left corner on the right edge
        {12, 12, false},   // top-left corner on the bottom-right corner
        {11, 11, true},    // top-left corner just inside
        {-20, 11, true},   // top-right corner just inside
        {-21, 12, false},  // top-right corner on the bottom-left corner
    };
    for (const Fall& f : faelle) {
        fertigemauer();
        mauergegneraktiv[0] = false;
        const int k = 26;
        punkte = 0;
        geldbeutel = 0;
        meteorcashcounter = 0;
        for (bool& aktiv : meteoraktiv) aktiv = false;
        meteorx[3] = mauergegnerx[k] + f.dx;
        meteory[3] = mauergegnery[k] + f.dy;
        meteoraktiv[3] = true;
        // Park the ship far away so only the meteor test matters.
        xpos = 0;
        ypos = 200;
        mauergegnerberechnung();
        EXPECT_EQ(meteoraktiv[3], !f.zerstoert) << f.dx << "," << f.dy;
        EXPECT_EQ(punkte, 0);
        EXPECT_EQ(meteorcashcounter, 0);
    }
}

TEST(Wall, BlockDyingThisFrameStillSmashesAMeteor) {
    fertigemauer();
    mauergegneraktiv[0] = false;
    const int k = 20;
    mauergegnerschild[k] = 1;
    shot_at(0, mauergegnerx[k] + 6, mauergegnery[k] + 6);
    meteorx[0] = mauergegnerx[k] + 2;
    meteory[0] = mauergegnery[k] + 2;
    meteoraktiv[0] = true;
    xpos = 0;
    ypos = 200;
    mauergegnerberechnung();
    EXPECT_FALSE(mauergegneraktiv[k]);
    EXPECT_FALSE(meteoraktiv[0]);
}

TEST(Wall, SecondSpawnReplacesTheWallWhole) {
    fertigemauer();
    mauergegnerschild[5] = 3;
    mauergegneraktiv[7] = false;
    initmauergegner(100, 100);
    EXPECT_EQ(count_active(mauergegneraktiv), 1);
    EXPECT_FALSE(maueristfertig);
    EXPECT_EQ(mauergegnerindexcounter, 0);
    EXPECT_EQ(mauergegnerschild[5], 20);
    EXPECT_FLOAT_EQ(mauergegnerx[0], 100.0f);
    EXPECT_FLOAT_EQ(mauergegnerx[28], 100.0f);
    EXPECT_FLOAT_EQ(mauergegnery[28], 64.0f);
}

// A new game clears the blocks' flags; a build-up cut short must not go on without its core.
TEST(Wall, BuildUpCutShortByANewGameAddsNoMoreBlocks) {
    initmauergegner(160, 120);
    schritte(20);
    for (bool& aktiv : mauergegneraktiv) aktiv = false;  // what the new-game reset clears
    for (int i = 0; i < 100; ++i) {
        mauergegnerberechnung();
        ASSERT_EQ(count_active(mauergegneraktiv), 0) << "update " << i + 1;
    }
}

TEST(Wall, NoWallAppearsBeforeTheFirstSpawn) {
    for (int i = 0; i < 100; ++i) {
        mauergegnerberechnung();
        ASSERT_EQ(count_active(mauergegneraktiv), 0) << "update " << i + 1;
    }
    // A later spawn still builds the whole wall.
    initmauergegner(160, 120);
    xpos = 150;
    ypos = 115;
    schritte(56);
    EXPECT_EQ(count_active(mauergegneraktiv), 29);
}
