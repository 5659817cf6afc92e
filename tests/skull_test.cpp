#include <gtest/gtest.h>

#include "actors/playershots.h"
#include "support/actor_scene.h"
#include "actors/skull.h"
#include "game/state.h"

namespace {

void schritte(int n) {
    for (int i = 0; i < n; ++i) berechneschaedel();
}

// The ship out of the eye's way, then the whole entry: the skull arrives at clock 1.
void ankunft() {
    xpos = 10;
    ypos = 220;
    initschaedel();
    schritte(341);
}

}  // namespace

TEST(Skull, EntryTakes341FramesAndEndsWithEyeSetUpAndFirstDiamondStep) {
    ankunft();
    // 320 - 341 * 0.5 = 149.5, then the first diamond step (+7, +4) in the same update.
    EXPECT_FLOAT_EQ(schaedelx, 156.5f);
    EXPECT_FLOAT_EQ(schaedely, 54.0f);
    EXPECT_EQ(schaedelindex, 1);
    EXPECT_TRUE(schaedelaugeaktiv);
    EXPECT_FLOAT_EQ(augex, 169.5f);  // home: the arrival point + (20, 30)
    EXPECT_FLOAT_EQ(augey, 80.0f);
    for (bool aktiv : schaedelaugenwurmaktiv) EXPECT_TRUE(aktiv);
}

TEST(Skull, DuringTheEntryItTakesNoHitsAndShowsNoEye) {
    xpos = 10;
    ypos = 220;
    initschaedel();
    schritte(200);
    // A shot in the middle of the hit box where the next update puts the skull passes.
    shot_at(0, schaedelx - 0.5f + 30, schaedely + 40);
    berechneschaedel();
    EXPECT_FALSE(schaedelpositionerreicht);
    EXPECT_FALSE(schaedelaugeaktiv);
    EXPECT_EQ(schaedelindex, 0);
    EXPECT_EQ(schaedelschild, 250);
    EXPECT_TRUE(schussaktiv[0]);
}

TEST(Skull, The251stHitStartsTheDeathRun) {
    ankunft();
    // Clocks 2..6 all move the skull by (+7, +4): 250 hits in five frames of 50 shots.
    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 50; ++i) shot_at(i, schaedelx + 7 + 30, schaedely + 4 + 40);
        berechneschaedel();
    }
    EXPECT_EQ(schaedelschild, 0);
    EXPECT_EQ(schaedelindex, 6);  // still fighting with 0 hit points
    for (bool aktiv : schussaktiv) EXPECT_FALSE(aktiv);

    augenvelocityx = 1.5f;  // would carry the eye on; the death run stops it
    const float ex = augex, ey = augey;
    shot_at(7, schaedelx + 7 + 30, schaedely + 4 + 40);
    berechneschaedel();
    EXPECT_EQ(schaedelschild, -1);
    EXPECT_EQ(schaedelindex, 41);
    EXPECT_FLOAT_EQ(augenvelocityx, 0.0f);
    EXPECT_FLOAT_EQ(augex, ex + 1.5f);  // the killing frame's move still happened
    EXPECT_FLOAT_EQ(augey, ey);
}

TEST(Skull, HitBoxEdgesMissAndTheInsideHits) {
    struct Fall {
        float dx, dy;
        bool trifft;
    };
    const Fall faelle[] = {
        {20, 40, false}, {40, 40, false}, {30, 30, false}, {30, 50, false},
        {21, 31, true},  {39, 49, true},  {30, 40, true},
    };
    for (const Fall& f : faelle) {
        ankunft();
        schaedelschild = 250;
        schussaktiv[0] = false;
        // Clock 2 moves the skull by (+7, +4) before the hit test.
        shot_at(0, schaedelx + 7 + f.dx, schaedely + 4 + f.dy);
        berechneschaedel();
        EXPECT_EQ(schaedelschild, f.trifft ? 249 : 250) << f.dx << "," << f.dy;
        EXPECT_EQ(schussaktiv[0], !f.trifft) << f.dx << "," << f.dy;
    }
}

TEST(Skull, EyeIsThrownAtTheShipAndCalledHome) {
    ankunft();
    xpos = 200;
    ypos = 150;
    schritte(18);  // clock 19: the eye still rests at home
    ASSERT_EQ(schaedelindex, 19);
    EXPECT_FLOAT_EQ(augex, 169.5f);
    EXPECT_FLOAT_EQ(augey, 80.0f);

    // Clock 20: the throw aims at the middle of the ship's top edge.
    berechneschaedel();
    const float zielx = 216, ziely = 150;
    const float startx = 169.5f, starty = 80;
    EXPECT_FLOAT_EQ(augezielx, zielx);
    EXPECT_FLOAT_EQ(augeziely, ziely);

    // 21 steps (clock 20..40) end one twentieth of the throw past the aim, and the ship
    // that stayed put was hit on the way.
    schritte(19);
    ASSERT_EQ(schaedelindex, 39);
    const float skullx = schaedelx, skully = schaedely;
    berechneschaedel();
    ASSERT_EQ(schaedelindex, 0);
    EXPECT_NEAR(augex, zielx + (zielx - startx) / 20, 1e-3);
    EXPECT_NEAR(augey, ziely + (ziely - starty) / 20, 1e-3);
    EXPECT_LT(schild, 100.0f);

    // The return aims at the home on the skull as it stood at clock 40; 19 steps stop one
    // twentieth short, and then the eye is thrown again.
    const float heimx = skullx + 20, heimy = skully + 30;
    EXPECT_FLOAT_EQ(augezielx, heimx);
    EXPECT_FLOAT_EQ(augeziely, heimy);
    const float wegx = augex, wegy = augey;
    schritte(19);
    ASSERT_EQ(schaedelindex, 19);
    EXPECT_NEAR(augex, heimx - (heimx - wegx) / 20, 1e-3);
    EXPECT_NEAR(augey, heimy - (heimy - wegy) / 20, 1e-3);
}

TEST(Skull, EyeOfANewFightRestsAtHomeWhateverTheLastFightLeft) {
    // A fight cut short during a throw leaves the eye's velocity behind.
    augenvelocityx = 4;
    augenvelocityy = -3;
    ankunft();
    schritte(18);
    EXPECT_FLOAT_EQ(augex, 169.5f);
    EXPECT_FLOAT_EQ(augey, 80.0f);
}

TEST(Skull, DiamondPathReturnsToTheArrivalPointEveryCycle) {
    ankunft();
    schritte(39);  // clock 40 turns into 0 and the first leg begins again
    ASSERT_EQ(schaedelindex, 0);
    EXPECT_FLOAT_EQ(schaedelx, 149.5f);
    EXPECT_FLOAT_EQ(schaedely, 50.0f);
    schritte(40);
    EXPECT_EQ(schaedelindex, 0);
    EXPECT_FLOAT_EQ(schaedelx, 149.5f);
    EXPECT_FLOAT_EQ(schaedely, 50.0f);
}

TEST(Skull, WormRootTrailsTheSkullByTwoMoves) {
    ankunft();
    const float x0 = schaedelx, y0 = schaedely;
    schritte(2);
    EXPECT_FLOAT_EQ(schaedelaugenwurmx[0], x0 + 40);
    EXPECT_FLOAT_EQ(schaedelaugenwurmy[0], y0 + 40);
    // The last segment lies 59/60 of the way to the eye's joint point.
    EXPECT_NEAR(schaedelaugenwurmx[59], x0 + 40 + (augex + 20 - x0 - 40) * 59 / 60, 1e-3);
    EXPECT_NEAR(schaedelaugenwurmy[59], y0 + 40 + (augey + 10 - y0 - 40) * 59 / 60, 1e-3);
}

TEST(Skull, DeathRunPaysNineBurstsAndEndsEverythingAfter99Frames) {
    ankunft();
    punkte = 0;
    schaedelschild = 0;
    shot_at(0, schaedelx + 7 + 30, schaedely + 4 + 40);
    berechneschaedel();
    ASSERT_EQ(schaedelindex, 41);
    const float sx = schaedelx, sy = schaedely, ex = augex, ey = augey;

    // The ship sits on the frozen eye: it keeps hurting to the very last update.
    xpos = augex;
    ypos = augey;
    schild = 1000;

    schritte(9);
    EXPECT_EQ(punkte, 0);
    berechneschaedel();  // clock 51: the first burst
    EXPECT_EQ(punkte, 250);

    // Hits are still taken while dying, and pay nothing.
    shot_at(1, schaedelx + 30, schaedely + 40);
    berechneschaedel();
    EXPECT_FALSE(schussaktiv[1]);
    EXPECT_EQ(schaedelschild, -2);

    schritte(87);  // the 98th update after the killing frame
    EXPECT_TRUE(schaedelaktiv);
    EXPECT_EQ(punkte, 2250);
    const float vorher = schild;
    berechneschaedel();
    EXPECT_FALSE(schaedelaktiv);
    EXPECT_FALSE(schaedelaugeaktiv);
    for (bool aktiv : schaedelaugenwurmaktiv) EXPECT_FALSE(aktiv);
    EXPECT_FLOAT_EQ(schild, vorher - 5);
    EXPECT_FLOAT_EQ(schild, 1000 - 99 * 5);

    // Skull and eye stood still throughout; it fired nothing it could move by.
    EXPECT_FLOAT_EQ(schaedelx, sx);
    EXPECT_FLOAT_EQ(schaedely, sy);
    EXPECT_FLOAT_EQ(augex, ex);
    EXPECT_FLOAT_EQ(augey, ey);
}

TEST(Skull, EyeContactCostsFiveOverShieldLevelOncePerFrame) {
    const float stufen[] = {1, 2, 4};
    for (float stufe : stufen) {
        ankunft();
        schildlevel = stufe;
        schild = 100;
        // The ship right on the eye's next position: all five points inside.
        xpos = augex - 2;
        ypos = augey - 2;
        berechneschaedel();
        EXPECT_FLOAT_EQ(schild, 100 - 5 / stufe) << stufe;
    }
}

TEST(Skull, RestartBeginsAFreshFightWithEntry) {
    ankunft();
    schritte(30);
    initschaedel();
    EXPECT_FALSE(schaedelpositionerreicht);
    EXPECT_FALSE(schaedelkampf);
    EXPECT_FLOAT_EQ(schaedelx, 320.0f);
    EXPECT_FLOAT_EQ(schaedely, 50.0f);
    EXPECT_EQ(schaedelschild, 250);
    EXPECT_EQ(schaedelindex, 0);
}
