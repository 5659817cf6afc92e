/*
 * Checks explosions, debris, cash and the power-up, and the kill effect that sets off explosions,
 * debris and score together. Apart from the single power-up, they live in global pools of fixed
 * size, where a new entry that finds no free slot is dropped and the live ones stay as they are.
 * Whatever moves does so before it is judged for collection or leaving, so a test places it one
 * step ahead of the spot it means. Random values are checked by seeding rand and replaying the
 * draws in the same order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/effects.h"
#include "actors/rules.h"
#include "game/assets.h"
#include "game/state.h"
#include "support/actor_scene.h"
#include "support/sound_probe.h"

namespace {

// The velocity a particle's draw gives: -3 to 2, with 0 turned into 1.
float velocity_of(int draw) {
    // rand is not negative, so the remainder is 0 to 5. A draw of 9 leaves 3, which gives 0 and
    // becomes 1; a draw of 10 gives 1 directly.
    const int v = draw % 6 - 3;
    return float(v == 0 ? 1 : v);
}

}  // namespace

// The first frame is index 0, set at creation; three updates lead to index 3 and the fourth frees
// the slot.
TEST(Explosion, ShowsFourFramesThenFrees) {
    initexplosion(12.5f, 80);
    EXPECT_EQ(explosionx[0], 12.5f);
    EXPECT_EQ(explosiony[0], 80);
    EXPECT_EQ(explosionindex[0], 0);
    for (int frame = 1; frame <= 3; ++frame) {
        berechneexplosion();
        ASSERT_TRUE(explosionaktiv[0]);
        EXPECT_EQ(explosionindex[0], frame);
    }
    berechneexplosion();
    EXPECT_FALSE(explosionaktiv[0]);
}

TEST(Explosion, TheSixtyFirstIsNotMade) {
    // Each x is its slot number, so an overwritten slot would show.
    for (int i = 0; i < EXPLOSION_SLOTS; ++i) initexplosion(float(i), 50);
    initexplosion(999, 999);
    EXPECT_EQ(count_active(explosionaktiv), EXPLOSION_SLOTS);
    for (int i = 0; i < EXPLOSION_SLOTS; ++i) EXPECT_EQ(explosionx[i], float(i));
}

TEST(Debris, FourParticlesDrawImageThenXThenYVelocity) {
    int draws[12];
    // Nothing seeds rand between here and the spawn, so rand_draws has to leave the generator at
    // the start of the sequence it returned. Particle i uses draws 3i to 3i + 2.
    rand_draws(1234, draws);
    partikelmeteorinit(100, 120);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(partikelaktiv[i]);
        EXPECT_EQ(partikelx[i], 100);
        EXPECT_EQ(partikely[i], 120);
        EXPECT_EQ(partikelindex[i], draws[3 * i] % 4);
        EXPECT_EQ(partikelvelocityx[i], velocity_of(draws[3 * i + 1]));
        EXPECT_EQ(partikelvelocityy[i], velocity_of(draws[3 * i + 2]));
    }
    EXPECT_FALSE(partikelaktiv[4]);
}

// 3000 rounds of 4 particles with 2 velocities each make 24000 values over six remainders, about
// 4000 apiece. The remainders for 0 and 1 both end up as 1, hence 8000 there.
TEST(Debris, VelocitiesAreNeverZeroAndOneComesTwiceAsOften) {
    srand(99);
    int seen[7] = {};  // -3 .. 3
    for (int n = 0; n < 3000; ++n) {
        for (bool& a : partikelaktiv) a = false;
        partikelmeteorinit(100, 100);
        for (int i = 0; i < 4; ++i) {
            ++seen[int(partikelvelocityx[i]) + 3];
            ++seen[int(partikelvelocityy[i]) + 3];
        }
    }
    EXPECT_EQ(seen[3], 0);  // 0
    EXPECT_EQ(seen[6], 0);  // 3
    for (int v : {0, 1, 2, 5}) EXPECT_NEAR(seen[v], 4000, 400) << v - 3;
    EXPECT_NEAR(seen[4], 8000, 600);  // 1
}

// Slots 3 and 17 take the first two particles and the other two are lost. The 7 in slot 0 marks a
// live particle that must survive.
TEST(Debris, TwoFreeSlotsMakeTwoParticles) {
    for (bool& a : partikelaktiv) a = true;
    partikelaktiv[3] = partikelaktiv[17] = false;
    partikelx[0] = 7;
    partikelmeteorinit(100, 100);
    EXPECT_EQ(count_active(partikelaktiv), PARTIKEL_SLOTS);
    EXPECT_EQ(partikelx[3], 100);
    EXPECT_EQ(partikelx[17], 100);
    EXPECT_EQ(partikelx[0], 7);
}

// The field is x 0 to 320 and y 40 to 240, limits included. Each case has a slot of its own, so
// one update judges them all.
TEST(Debris, LeavesTheFieldOnEitherAxis) {
    struct Case { float x, y, vx, vy; bool stays; } cases[] = {
        {100, 100, 2, -3, true},
        {1, 100, -1, 1, true},     // reaches x 0: not yet out
        {1, 100, -2, 1, false},    // x -1
        {319, 100, 1, 1, true},    // x 320
        {319, 100, 2, 1, false},   // x 321
        {100, 30, 1, 1, false},    // started in the heads-up band
        {100, 42, 1, -2, true},    // y 40
        {100, 42, 1, -3, false},   // y 39
        {100, 239, 1, 1, true},    // y 240
        {100, 239, 1, 2, false},   // y 241
    };
    const int n = sizeof cases / sizeof cases[0];
    for (int i = 0; i < n; ++i) {
        partikelaktiv[i] = true;
        partikelx[i] = cases[i].x;
        partikely[i] = cases[i].y;
        partikelvelocityx[i] = cases[i].vx;
        partikelvelocityy[i] = cases[i].vy;
    }
    partikelmeteorberechnung();
    for (int i = 0; i < n; ++i) EXPECT_EQ(partikelaktiv[i], cases[i].stays) << "case " << i;
    // The y step still ran for the particle freed by x.
    EXPECT_EQ(partikely[2], 101);
}

TEST(Cash, DriftsLeftCyclesFifteenFramesAndGoesOncePast) {
    // Keeps the ship far away, so that the pickup can only go by leaving.
    xpos = 200;
    ypos = 200;
    initcash(-9, 100, 5);
    cashindex[0] = 14;
    cashberechnung();  // x -11, frame 0
    EXPECT_TRUE(cashaktiv[0]);
    EXPECT_EQ(cashx[0], -11);
    EXPECT_EQ(cashindex[0], 0);
    cashberechnung();  // x -13 exactly: still there
    EXPECT_TRUE(cashaktiv[0]);
    cashberechnung();  // x -15
    EXPECT_FALSE(cashaktiv[0]);
}

TEST(Cash, TheThirtyFirstIsLost) {
    for (int i = 0; i < CASH_SLOTS; ++i) initcash(float(i), 50, 10);
    initcash(999, 50, 77);
    for (int i = 0; i < CASH_SLOTS; ++i) EXPECT_EQ(cashwert[i], 10);
}

// A corner counts only strictly inside the ship box. The positions listed are those after the
// step, so the loop adds 2 to x.
TEST(Cash, OnlyTheTopLeftOrBottomRightCornerCollects) {
    // Ship box x 100 to 132, y 100 to 115; the pickup is 13 x 13 and moves 2 left first.
    struct Case { float x, y; bool collected; } cases[] = {
        {110, 105, true},   // top-left inside
        {90, 92, true},     // bottom-right (103, 105) inside
        {125, 90, false},   // over the ship's top-right corner: only its bottom-left is inside
        {90, 108, false},   // over the bottom-left corner: only its top-right is inside
        {100, 105, false},  // top-left on the ship's left edge, bottom-right below the ship
    };
    for (const Case& c : cases) {
        xpos = 100;
        ypos = 100;
        geldbeutel = 500;
        cashaktiv[0] = true;
        cashx[0] = c.x + 2;
        cashy[0] = c.y;
        cashwert[0] = 10;
        cashberechnung();
        EXPECT_EQ(geldbeutel, c.collected ? 510 : 500) << c.x << "," << c.y;
        EXPECT_EQ(cashaktiv[0], !c.collected) << c.x << "," << c.y;
    }
}

// The gun point is the ship's corner plus (16, 7), and the box has its left edge at 100 after the
// step. The energy is added without a cap at 1000: 980 + 500 = 1480.
TEST(PowerUp, TheGunPointCollectsItRefillingTheShieldAndAddingEnergy) {
    poweraktiv = true;
    powerX = 101;
    powerY = 100;
    xpos = 90;  // gun point (106, 107)
    ypos = 100;
    schild = 3;
    schussenergie = 980;
    berechnepowerupinit();
    EXPECT_FALSE(poweraktiv);
    EXPECT_EQ(schild, 100);
    EXPECT_EQ(schussenergie, 1480);
}

// The gun point's x, 116, is within the box, but its y of 90 is above the top edge at 100. powerX
// going to 100 shows that the update did run.
TEST(PowerUp, TheShipsBodyAloneDoesNotCollect) {
    poweraktiv = true;
    powerX = 101;
    powerY = 100;
    xpos = 100;  // body over the box, gun point (116, 90) above it
    ypos = 83;
    schild = 50;
    berechnepowerupinit();
    EXPECT_TRUE(poweraktiv);
    EXPECT_EQ(powerX, 100);
    EXPECT_EQ(schild, 50);
}

// Collecting and leaving both clear poweraktiv, so only the energy tells them apart: 500 here, 0
// in the next test.
TEST(PowerUp, CanStillBeCollectedInTheFramePassingXZero) {
    poweraktiv = true;
    powerX = 0.5f;  // -0.5 after the step
    powerY = 100;
    xpos = 0;  // gun point (16, 107), inside the box's x -0.5 to 29.5
    ypos = 100;
    schussenergie = 0;
    berechnepowerupinit();
    EXPECT_FALSE(poweraktiv);
    EXPECT_EQ(schussenergie, 500);
}

TEST(PowerUp, LeavesPastXZeroUncollected) {
    poweraktiv = true;
    powerX = 0.5f;
    powerY = 100;
    schussenergie = 0;
    berechnepowerupinit();
    EXPECT_FALSE(poweraktiv);
    EXPECT_EQ(schussenergie, 0);
}

TEST(PowerUp, ComesInAtTheRightEdgeOnTheOneRollIn750) {
    unsigned seed = 1;
    // Searches for a seed because rand's sequence differs between C libraries. The roll is the
    // first draw and the height, 40 to 224, the second.
    for (;; ++seed) {
        srand(seed);
        if (rand() % 750 == 325) break;
    }
    srand(seed);
    rand();
    const int height = rand() % 185 + 40;
    srand(seed);
    berechnepowerupinit();
    EXPECT_TRUE(poweraktiv);
    EXPECT_EQ(powerX, 320);
    EXPECT_EQ(powerY, height);
    // Another seed's roll misses: nothing appears.
    srand(seed + 1);
    // The outcome is worked out rather than assumed, so the check holds even if this seed hits
    // too. poweraktiv is still set from the first half and has to be cleared.
    const bool hits = rand() % 750 == 325;
    srand(seed + 1);
    poweraktiv = false;
    berechnepowerupinit();
    EXPECT_EQ(poweraktiv, hits);
}

// The second explosion sits 20 right and 20 down from the first. The halves are cut to whole
// numbers before they are added: 29 / 2 = 14 gives x 114.5.
TEST(KillEffects, TwoExplosionsDebrisFromTheCentreAndTheScore) {
    punkte = 40;
    abschusseffekte(100.5f, 60, 29, 27, 150);
    EXPECT_EQ(explosionx[0], 100.5f);
    EXPECT_EQ(explosiony[0], 60);
    EXPECT_EQ(explosionx[1], 120.5f);
    EXPECT_EQ(explosiony[1], 80);
    EXPECT_EQ(count_active(explosionaktiv), 2);
    EXPECT_EQ(count_active(partikelaktiv), 4);
    EXPECT_EQ(partikelx[0], 114.5f);  // int halves: 14 and 13
    EXPECT_EQ(partikely[0], 73);
    EXPECT_EQ(punkte, 190);
}

// Adds nothing to SoundTest except a suite name of its own.
class EffectSound : public SoundTest {};

// The two explosions of a kill share one blast. The pickup steps to (110, 105), inside the ship,
// and so is collected in its first update.
TEST_F(EffectSound, TheKillBlastsAndACollectedPickupRings) {
    abschusseffekte(100, 100, 20, 20, 150);
    EXPECT_EQ(playing(blast), 1);
    xpos = 100;
    ypos = 100;
    initcash(112, 105, 10);
    cashberechnung();
    EXPECT_EQ(playing(cashsound), 1);
}
