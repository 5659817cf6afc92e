#include <gtest/gtest.h>

#include <cmath>

#include "actors/playershots.h"
#include "actors/rules.h"
#include "game/state.h"

TEST(PointTest, EveryEdgeIsOutsideAndJustInsideIsIn) {
    // Box (10, 20) 30 x 40: x strictly between 10 and 40, y strictly between 20 and 60.
    struct Case { float px, py; bool inside; } cases[] = {
        {10, 30, false},   {10.5f, 30, true},  {40, 30, false}, {39.5f, 30, true},
        {25, 20, false},   {25, 20.5f, true},  {25, 60, false}, {25, 59.5f, true},
        {9, 30, false},    {41, 30, false},    {25, 19, false}, {25, 61, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(punkttest(c.px, c.py, 10.0f, 20.0f, 30, 40), c.inside) << c.px << "," << c.py;
}

TEST(CornerTest, FindsTheSmallBoxInsideButNotTheLargeBoxAround) {
    // A 10 x 10 box wholly inside a 100 x 100 box.
    EXPECT_TRUE(eckentest(50.0f, 50.0f, 10, 10, 0.0f, 0.0f, 100, 100));
    EXPECT_FALSE(eckentest(0.0f, 0.0f, 100, 100, 50.0f, 50.0f, 10, 10));
}

TEST(CornerTest, EachCornerAloneIsEnough) {
    // Box B (100, 100) 20 x 20; a 10 x 10 box A with just one corner at (105, 105).
    struct Case { float al, at; } cases[] = {{105, 105}, {95, 105}, {105, 95}, {95, 95}};
    for (const Case& c : cases)
        EXPECT_TRUE(eckentest(c.al, c.at, 10, 10, 100.0f, 100.0f, 20, 20)) << c.al << "," << c.at;
    // Corners on B's edges only.
    EXPECT_FALSE(eckentest(90.0f, 90.0f, 10, 10, 100.0f, 100.0f, 20, 20));
}

TEST(FivePointTest, TheCentreCatchesABoxWhoseCornersAreAllOutside) {
    // A 29 x 27 box centred over a 10 x 10 box: no corner inside, the centre (x + 14, y + 13) is.
    EXPECT_FALSE(eckentest(90.0f, 90.0f, 29, 27, 100.0f, 100.0f, 10, 10));
    EXPECT_TRUE(fuenfpunkttest(90.0f, 90.0f, 29, 27, 100.0f, 100.0f, 10, 10));
}

TEST(FivePointTest, TheCentreUsesIntHalves) {
    // 29 / 2 = 14: the centre lands exactly on the left edge at 104 and misses; a centre at
    // x + 14.5 would have been inside.
    EXPECT_FALSE(fuenfpunkttest(90.0f, 90.0f, 29, 27, 104.0f, 100.0f, 10, 10));
    EXPECT_TRUE(fuenfpunkttest(90.0f, 90.0f, 29, 27, 103.9f, 100.0f, 10, 10));
}

TEST(ShipTests, TheDirectionDecidesWhetherABoxCoveringTheShipTouches) {
    // A 60 x 60 box covering the whole 32 x 15 ship: none of its corners is in the ship,
    // every one of the ship's corners is in it.
    xpos = 100;
    ypos = 100;
    EXPECT_FALSE(boxinschiff(90, 90, 60, 60));
    EXPECT_TRUE(schiffinbox(90, 90, 60, 60));
    EXPECT_TRUE(boxmitteinschiff(90, 80, 60, 60));  // its centre (120, 110) is in the ship
}

TEST(ShipTests, CompareInDoublePrecision) {
    // xpos just right of the box's left edge at 100: inside in double, the same value in
    // float; a float comparison would call the ship's corner on the edge.
    ypos = 60;
    xpos = 100.000000001;
    ASSERT_EQ(float(xpos), 100.0f);
    EXPECT_TRUE(schiffinbox(100.0f, 50.0f, 20, 40));
    xpos = 100.0;
    EXPECT_FALSE(schiffinbox(100.0f, 50.0f, 20, 40));
}

TEST(ShipTests, AFloatBoxEdgeIsSummedInFloatBeforeTheDoubleComparison) {
    // left + 29 rounds to exactly 128 in float (in double it would be 128.0000076), so the
    // ship's corner at x 128 lies on the box's right edge and is outside.
    const float left = 99.0f + std::ldexp(1.0f, -17);
    ASSERT_EQ(left + 29, 128.0f);
    xpos = 128.0;
    ypos = 110;
    EXPECT_FALSE(schiffinbox(left, 100.0f, 29, 27));
    xpos = 127.99;
    EXPECT_TRUE(schiffinbox(left, 100.0f, 29, 27));
}

TEST(ShieldTests, OnlyWhileTheShieldIsUp) {
    schildx = 100;
    schildy = 100;
    schildaktiv = false;
    EXPECT_FALSE(boxinschild(105, 105, 5, 5));
    EXPECT_FALSE(boxmitteinschild(105, 105, 5, 5));
    schildaktiv = true;
    EXPECT_TRUE(boxinschild(105, 105, 5, 5));
    EXPECT_TRUE(boxmitteinschild(105, 105, 5, 5));
    EXPECT_FALSE(boxinschild(115, 105, 5, 5));  // the shield is 15 wide: x 115 is its edge
}

TEST(Damage, ShieldLevelDividesShipDamageAndShotLevelDividesShieldCost) {
    schild = 100;
    schildlevel = 2;
    schiffschaden(15);
    EXPECT_FLOAT_EQ(schild, 92.5f);
    schussenergie = 100;
    schusslevel = 3;
    schildkosten(5);
    EXPECT_FLOAT_EQ(schussenergie, 100 - 5.0f / 3);
    // Both may go below zero; others clamp or refill.
    schildlevel = 1;
    schiffschaden(200);
    EXPECT_FLOAT_EQ(schild, -107.5f);
}

TEST(FreeSlot, LowestFreeOrMinusOneWhenFull) {
    bool aktiv[5] = {true, false, true, false, false};
    EXPECT_EQ(freierslot(aktiv, 5), 1);
    aktiv[1] = aktiv[3] = aktiv[4] = true;
    EXPECT_EQ(freierslot(aktiv, 5), -1);
}

TEST(ShotHit, TwoShotsKillAOneHitTargetOnceAndTheSecondFliesOn) {
    schussaktiv[4] = schussaktiv[9] = true;
    schussx[4] = schussx[9] = 105;
    schussy[4] = schussy[9] = 105;
    int hp = 1;
    EXPECT_TRUE(schusstreffer(100, 100, 20, 20, hp));
    EXPECT_FALSE(schussaktiv[4]);
    EXPECT_TRUE(schussaktiv[9]);
    EXPECT_EQ(hp, 0);
}

TEST(ShotHit, EveryShotInsideTakesAHitPointUntilTheTargetDies) {
    for (int i : {2, 3, 7}) {
        schussaktiv[i] = true;
        schussx[i] = 110;
        schussy[i] = 110;
    }
    // A shot on the edge and an inactive shot inside play no part.
    schussaktiv[5] = true;
    schussx[5] = 100;
    schussy[5] = 110;
    schussx[6] = schussy[6] = 110;
    int hp = 5;
    EXPECT_FALSE(schusstreffer(100, 100, 20, 20, hp));
    EXPECT_EQ(hp, 2);
    EXPECT_FALSE(schussaktiv[2] || schussaktiv[3] || schussaktiv[7]);
    EXPECT_TRUE(schussaktiv[5]);
}
