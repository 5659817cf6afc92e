/*
 * Checks how the drones steer, spawn and fare in a frame, by writing the gegner2 arrays and the
 * ship's xpos and ypos directly, calling one function and reading the same globals back. The
 * update steps a drone first and judges shield, shots and ship contact at the new position, so the
 * coordinates chosen here are those after the step. All of this state is global, so a test that
 * loops over cases has to undo what the case before it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/drones.h"
#include "actors/playershots.h"
#include "game/state.h"
#include "support/actor_scene.h"

namespace {

// Writes the slot directly, without initgegner2 and its random draws. gegner2richtung is left
// alone, so a test that checks the direction has to seed it first. The default of 15 hit points is
// what a spawned drone gets.
void setze_drohne(int i, float dx, float dy, float v, int hp = 15) {
    gegner2aktiv[i] = true;
    gegner2x[i] = dx;
    gegner2y[i] = dy;
    gegner2velocity[i] = v;
    gegner2schild[i] = hp;
}

}  // namespace

// The row rule holds while the ship's y is less than one step from the drone's, the column rule
// likewise for x; otherwise the drone goes diagonally. At speed 2 a ship at y 98.5 is in the row
// of a drone at 100 (1.5 < 2), while at speed 1 a ship at y 99 is not. With equal x the row rule
// can offer neither left nor right, so the column rule decides.
TEST(DroneSteering, TakesTheFirstRuleThatHoldsWithStrictBounds) {
    struct Case {
        const char* what;
        float x, y, v;
        double sx, sy;  // ship corner
        int dir;
        float to_x, to_y;
    } cases[] = {
        {"ship left, in the row", 100, 100, 1, 50, 100.5, 0, 99, 100},
        {"ship right, in the row", 100, 100, 2, 150, 98.5, 1, 102, 100},
        {"ship above, in the column", 100, 100, 1, 100.5, 50, 2, 100, 99},
        {"ship below, in the column", 100, 100, 2, 98.5, 150, 3, 100, 102},
        {"row and column both hold: row wins (left)", 100, 100, 1, 99.5, 99.5, 0, 99, 100},
        {"row and column both hold: row wins (right)", 100, 100, 1, 100.5, 100.5, 1, 101, 100},
        {"same column, ship in the row below the corner", 100, 100, 1, 100, 100.5, 3, 100, 101},
        {"same column, ship in the row above the corner", 100, 100, 1, 100, 99.5, 2, 100, 99},
        {"ship exactly one step up is not in the row", 100, 100, 1, 50, 99, 4, 99, 99},
        {"ship exactly one step down is not in the row", 100, 100, 1, 50, 101, 7, 99, 101},
        {"ship exactly one step right is not in the column", 100, 100, 2, 102, 50, 5, 102, 98},
        {"ship exactly one step left is not in the column", 100, 100, 2, 98, 150, 7, 98, 102},
        {"diagonal up-left", 320, 300, 1, 100, 100, 4, 319, 299},
        {"diagonal up-right", 10, 300, 2, 100, 100, 5, 12, 298},
        {"diagonal down-right", 10, 50, 1, 100, 100, 6, 11, 51},
        {"diagonal down-left", 320, 50, 2, 100, 100, 7, 318, 52},
        // The ship's corner is compared in double: a hair right of the drone is right of it.
        {"ship a hair right in double precision", 100, 100, 1, 100.000000001, 100, 1, 101, 100},
        {"ship a hair below in double precision", 100, 100, 1, 100, 100.000000001, 3, 100, 101},
    };
    for (const Case& c : cases) {
        setze_drohne(0, c.x, c.y, c.v);
        // Not a direction, so a steering call that chose none would show up.
        gegner2richtung[0] = -1;
        xpos = c.sx;
        ypos = c.sy;
        berechnerichtunggegner2(0);
        EXPECT_EQ(gegner2richtung[0], c.dir) << c.what;
        EXPECT_EQ(gegner2x[0], c.to_x) << c.what;
        EXPECT_EQ(gegner2y[0], c.to_y) << c.what;
    }
}

// Direction 6 is down-right, so a diagonal taken as the fallback would move the drone to (101,
// 101).
TEST(DroneSteering, RestsOnTheShipsCornerAndKeepsItsDirection) {
    setze_drohne(0, 100, 100, 1);
    gegner2richtung[0] = 6;
    xpos = 100;
    ypos = 100;
    berechnerichtunggegner2(0);
    EXPECT_EQ(gegner2richtung[0], 6);
    EXPECT_EQ(gegner2x[0], 100.0f);
    EXPECT_EQ(gegner2y[0], 100.0f);
}

// The step is not shortened to the distance left: from 97 the drone passes 96 and lands on 95,
// then turns round, staying one pixel off on either side.
TEST(DroneSteering, SpeedTwoAtAnOddDistanceStepsBackAndForthAcrossTheShip) {
    setze_drohne(0, 101, 100, 2);
    xpos = 96;
    ypos = 100;
    const float expected[] = {99, 97, 95, 97, 95, 97};
    for (float ex : expected) {
        berechnerichtunggegner2(0);
        EXPECT_EQ(gegner2x[0], ex);
        EXPECT_EQ(gegner2y[0], 100.0f);
    }
}

TEST(DroneSpawn, FillsEveryFreeSlotDrawingHeightThenSpeed) {
    setze_drohne(0, 11, 12, 2, 3);
    setze_drohne(2, 13, 14, 1, 4);
    setze_drohne(4, 15, 16, 2, 5);
    srand(42);
    // Replays the expected draws. The initializers run from left to right, so each height takes
    // its number before the speed; seeding again afterwards gives initgegner2 the same sequence
    // for the free slots 1 and 3.
    const int y1 = rand() % 360 + 40, v1 = rand() % 2 + 1;
    const int y3 = rand() % 360 + 40, v3 = rand() % 2 + 1;
    srand(42);
    initgegner2();
    for (int i : {1, 3}) {
        EXPECT_TRUE(gegner2aktiv[i]);
        EXPECT_EQ(gegner2x[i], 320.0f);
        EXPECT_EQ(gegner2schild[i], 15);
    }
    EXPECT_EQ(gegner2y[1], float(y1));
    EXPECT_EQ(gegner2velocity[1], float(v1));
    EXPECT_EQ(gegner2y[3], float(y3));
    EXPECT_EQ(gegner2velocity[3], float(v3));
    // Live slots untouched.
    EXPECT_EQ(gegner2x[2], 13.0f);
    EXPECT_EQ(gegner2y[2], 14.0f);
    EXPECT_EQ(gegner2schild[2], 4);
    EXPECT_EQ(gegner2velocity[4], 2.0f);
}

// The generator itself is the witness: after seeding again, its first number must still be unspent
// when the call returns.
TEST(DroneSpawn, FullPoolChangesNothingAndDrawsNoRandomNumber) {
    for (int i = 0; i < GEGNER2_SLOTS; ++i) setze_drohne(i, float(i), float(i), 1, 7);
    srand(9);
    const int next = rand();
    srand(9);
    initgegner2();
    EXPECT_EQ(rand(), next);
    for (int i = 0; i < GEGNER2_SLOTS; ++i) {
        EXPECT_EQ(gegner2x[i], float(i));
        EXPECT_EQ(gegner2schild[i], 7);
    }
}

TEST(DroneSpawn, HeightsStayWithinFortyToThreeNinetyNineAndSpeedsOneOrTwo) {
    srand(1);
    for (int round = 0; round < 200; ++round) {
        // Live slots are skipped, so without freeing them the later rounds would only check the
        // first round's values again.
        for (bool& a : gegner2aktiv) a = false;
        initgegner2();
        for (int i = 0; i < GEGNER2_SLOTS; ++i) {
            EXPECT_GE(gegner2y[i], 40.0f);
            EXPECT_LE(gegner2y[i], 399.0f);
            EXPECT_TRUE(gegner2velocity[i] == 1.0f || gegner2velocity[i] == 2.0f);
        }
    }
}

// The update: the ship sits far left in the drone's row, so each drone steps 1 left.
class DroneUpdate : public ::testing::Test {
protected:
    // GoogleTest runs this before each test, and the case loops call it again to revive the drone.
    // It restores only the ship and slot 0; shots, score and shield are left to the caller. The
    // ship is half a pixel off the drone's y, less than one step, so the row rule applies.
    void SetUp() override {
        xpos = 20;
        ypos = 100.5;
        setze_drohne(0, 200, 100, 1);  // at (199, 100) after its step
    }
};

// All the shots are spent in a single update, so hits within one frame add up: 14 leave one hit
// point, and the 15th kills.
TEST_F(DroneUpdate, TakesFifteenShotHitsAndDiesOnTheLast) {
    struct Case { int shots; bool alive; int hp; int score; } cases[] = {
        {14, true, 1, 0},
        {15, false, 0, 150},
    };
    for (const Case& c : cases) {
        SetUp();
        punkte = 0;
        for (bool& a : schussaktiv) a = false;
        for (int s = 0; s < c.shots; ++s) shot_at(s, 209, 110);
        berechnegegner2();
        EXPECT_EQ(gegner2aktiv[0], c.alive) << c.shots;
        EXPECT_EQ(gegner2schild[0], c.hp) << c.shots;
        EXPECT_EQ(punkte, c.score) << c.shots;
        for (int s = 0; s < c.shots; ++s) EXPECT_FALSE(schussaktiv[s]) << s;
    }
}

// Shots are tried in slot order until the drone dies. All three lie inside the box, but slot 3
// takes the last hit point, so slots 7 and 20 are not used up.
TEST_F(DroneUpdate, LastHitPointPaysOnceAndLetsTheOtherShotsFlyOn) {
    gegner2schild[0] = 1;
    shot_at(3, 205, 105);
    shot_at(7, 210, 110);
    shot_at(20, 215, 115);
    berechnegegner2();
    EXPECT_FALSE(gegner2aktiv[0]);
    EXPECT_EQ(punkte, 150);
    EXPECT_FALSE(schussaktiv[3]);
    EXPECT_TRUE(schussaktiv[7]);
    EXPECT_TRUE(schussaktiv[20]);
}

// The box runs from x 199 to 219 and y 100 to 120, edges excluded. The shot at x 200 lies on the
// left edge of the box before the step and hits only because the drone has already moved.
TEST_F(DroneUpdate, ShotsHitOnlyStrictlyInsideTheBoxAfterTheStep) {
    struct Case { float sx, sy; bool hit; } cases[] = {
        {200, 110, true},   {199, 110, false},  // left edge after the step
        {218.5f, 110, true}, {219, 110, false},
        {209, 100, false},  {209, 100.5f, true},
        {209, 120, false},  {209, 119.5f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        shot_at(0, c.sx, c.sy);
        berechnegegner2();
        EXPECT_EQ(schussaktiv[0], !c.hit) << c.sx << "," << c.sy;
        EXPECT_EQ(gegner2schild[0], c.hit ? 14 : 15) << c.sx << "," << c.sy;
    }
}

// The kill costs 50 energy at level 1 and 25 at level 2. The shield is judged before the shots:
// the shot at (209, 110) is well inside the box and would otherwise be used up.
TEST_F(DroneUpdate, FrontShieldDestroysAtItsCostAndLetsTheFramesShotsPass) {
    struct Case { bool up; float level; bool alive; float energy; int score; } cases[] = {
        {true, 1, false, 950, 150},
        {true, 2, false, 975, 150},
        {false, 1, true, 1000, 0},  // shield down: the drone flies through its box
    };
    for (const Case& c : cases) {
        SetUp();
        punkte = 0;
        schussenergie = 1000;
        schusslevel = c.level;
        schildaktiv = c.up;
        schildx = 205;  // the drone's lower right corner (219, 120) lies inside
        schildy = 105;
        shot_at(0, 209, 110);
        berechnegegner2();
        EXPECT_EQ(gegner2aktiv[0], c.alive);
        EXPECT_FLOAT_EQ(schussenergie, c.energy);
        EXPECT_EQ(punkte, c.score);
        // A shield kill leaves the shot in flight; a live drone takes it.
        EXPECT_EQ(schussaktiv[0], !c.alive);
    }
}

TEST(DroneContact, DamagesTheShipEveryFrameWithoutBeingHurt) {
    // Resting on the ship's corner: its centre lies inside the ship box.
    setze_drohne(0, 100, 100, 1);
    xpos = 100;
    ypos = 100;
    schildlevel = 2;
    berechnegegner2();
    berechnegegner2();
    EXPECT_FLOAT_EQ(schild, 100 - 2 * 7.5f);
    EXPECT_TRUE(gegner2aktiv[0]);
    EXPECT_EQ(gegner2schild[0], 15);
}

// Contact is still judged for a drone the shield has just freed: its centre, (209, 109) after the
// step, lies inside the ship. Neither schild nor schussenergie is set here, so 85 and 950 depend
// on the state the test starts from.
TEST(DroneContact, ShieldKillStillDamagesTheShipInThatFrame) {
    setze_drohne(0, 200, 100, 1);  // steps up-left to (199, 99), over the ship
    xpos = 190;
    ypos = 95;
    schildaktiv = true;
    schildx = 210;
    schildy = 100;
    berechnegegner2();
    EXPECT_FALSE(gegner2aktiv[0]);
    EXPECT_EQ(gegner2x[0], 199.0f);
    EXPECT_EQ(gegner2y[0], 99.0f);
    EXPECT_FLOAT_EQ(schild, 85.0f);
    EXPECT_FLOAT_EQ(schussenergie, 950.0f);
}
