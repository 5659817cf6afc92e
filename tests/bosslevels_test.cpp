// Each level that waits for its eggs, its boss or the crystal, played from its first step
// through the real frame loop: the ship is flown by pushed arrow keys with fire held, and
// the level ends in the shop (level 26: in the victory) in the first step that finds the
// enemy gone and the counter past its limit, never before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/eggs.h"
#include "actors/frankenstein.h"
#include "actors/skull.h"
#include "game/frame.h"
#include "game/startup.h"
#include "game/state.h"
#include "support/autopilot.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"

namespace {

struct BossLevel {
    int level;
    int limit;  // the level ends only in a step that sees a counter above this
};

void PrintTo(const BossLevel& b, std::ostream* os) { *os << "level " << b.level; }

bool enemy_present(int lvl) {
    switch (lvl) {
        case 5:
        case 16:
            for (bool a : killereiaktiv)
                if (a) return true;
            return false;
        case 9: return frankenaktiv;
        case 13: return kristallaktiv;
        case 19: return schaedelaktiv;
        default: return dragonaktiv;
    }
}

class BossLevels : public ::testing::TestWithParam<BossLevel> {
protected:
    void SetUp() override {
        use_headless_sdl();
        dir_ = new GameDir();
        ASSERT_TRUE(start_up());
        srand(4711);
        // A game at the first step of this level, as the previous level's end leaves it.
        menueaktiv = false;
        level = GetParam().level;
        levelindexcounter = 0;
        leben = 1000000;  // the pilot flies through what it does not aim at
    }
    void TearDown() override {
        shut_down_sdl();
        delete dir_;
    }
    GameDir* dir_ = nullptr;
};

TEST_P(BossLevels, EndOnlyOnceTheEnemyIsBeatenAndTheCounterAllows) {
    const BossLevel b = GetParam();
    bool seen = false;
    bool ended = false;
    for (long tick = 0; tick < 40000 && !ended; ++tick) {
        const int counter = levelindexcounter;  // what this step's script sees
        const bool present_before = enemy_present(b.level);
        hold_key(SDLK_SPACE, true);
        steer_ship(tick);
        ASSERT_EQ(frame(), FRAME_NEXT);
        ASSERT_FALSE(gameoveraktiv);
        seen |= enemy_present(b.level);
        ended = shopaktiv || gewonnen;
        if (ended) {
            EXPECT_GT(counter, b.limit) << "ended too early";
            EXPECT_FALSE(present_before) << "ended with the enemy still up";
            EXPECT_FALSE(enemy_present(b.level));
        } else if (counter > b.limit && !present_before) {
            // The eggs and the crystal appear in the step that makes the first end test.
            EXPECT_TRUE(enemy_present(b.level)) << "missed its end at counter " << counter;
        }
    }
    ASSERT_TRUE(ended) << "level " << b.level << " never ended";
    EXPECT_TRUE(seen) << "the enemy never came";
    EXPECT_EQ(level, b.level);
    if (b.level == 26) {
        EXPECT_TRUE(gewonnen);
        EXPECT_FALSE(shopaktiv);
    } else {
        EXPECT_TRUE(shopaktiv);
        EXPECT_FALSE(gewonnen);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, BossLevels,
                         ::testing::Values(BossLevel{5, 1251}, BossLevel{9, 1500},
                                           BossLevel{13, 1500}, BossLevel{16, 1501},
                                           BossLevel{19, 1501}, BossLevel{26, 2000}),
                         [](const ::testing::TestParamInfo<BossLevel>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
