/*
 * Calls the level script `levelberechnung` on chosen values of the globals `level` and
 * `levelindexcounter`, then reads back the globals it changes: level, counter, shop and victory
 * flags, background and music. The early tests make single calls through `script_at`; the later
 * ones let the counter run by itself, through `berechneindexe`, `run_blocks` or `frame`. Since
 * this state lives in globals that outlast a call, a case clears the flags it depends on first,
 * above all the boss flags, because a set one holds back the end of its level.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "SDL_mixer.h"

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/eggs.h"
#include "actors/frankenstein.h"
#include "actors/meteors.h"
#include "actors/skull.h"
#include "game/assets.h"
#include "game/frame.h"
#include "game/gamestep.h"
#include "game/levels.h"
#include "game/startup.h"
#include "game/state.h"
#include "support/play_media.h"
#include "support/sdl_fixture.h"

namespace {

// Addresses of the globals, not their values, so the fixture can swap what each track points to
// while the script reads the same variables. Index i belongs to bgm(i + 1).
Mix_Music** const TRACKS[] = {&bgm1, &bgm2, &bgm3, &bgm4, &bgm5,
                              &bgm6, &bgm7, &bgm8, &bgm9, &bgm10};

// The track each level starts at its counter 1 (1 for bgm1), 0 for none.
int track_of(int lvl) {
    // Levels without an entry keep the tune of an earlier one: `track_of(5)` is 2, `track_of(6)`
    // is 0.
    static const std::map<int, int> music = {{1, 1},   {5, 2},   {10, 3}, {13, 4}, {16, 5},
                                             {18, 6},  {20, 7},  {22, 8}, {24, 9}, {26, 10}};
    auto it = music.find(lvl);
    return it == music.end() ? 0 : it->second;
}

// Needed before a step that should end a level: an egg, boss or crystal flag left over from an
// earlier call would make the script wait instead.
void clear_bosses() {
    for (bool& egg : killereiaktiv) egg = false;
    frankenaktiv = schaedelaktiv = dragonaktiv = kristallaktiv = false;
}

// Runs the script at one level and counter value.
void script_at(int lvl, int counter) {
    // The script may overwrite both globals, so after the call they hold its result and no longer
    // the arguments.
    level = lvl;
    levelindexcounter = counter;
    levelberechnung();
}

class LevelScript : public SdlTest {
protected:
    // The tune must be halted before it is freed. The base class goes last, once everything the
    // fixture holds has been released.
    void TearDown() override {
        Mix_HaltMusic();
        // The tracks set by `only_track` all alias the one `tune_`, so they are just cleared here
        // and the tune is freed once, through its owner.
        for (Mix_Music** t : TRACKS) *t = nullptr;
        Mix_FreeMusic(tune_);
        SDL_FreeSurface(bmpbackground);
        bmpbackground = nullptr;
        SdlTest::TearDown();
    }
    // Only the given track (1 to 10) is playable; 0 makes every other one playable instead.
    void only_track(int k, bool others_instead = false) {
        // The comparison is flipped by `others_instead`: (3) makes bgm3 alone playable, (3, true)
        // the nine others, and (0, true) all ten, since no i + 1 equals 0. `tune()` must have run
        // before, or `tune_` is still null and no track is playable.
        for (int i = 0; i < 10; ++i) *TRACKS[i] = ((i + 1 == k) != others_instead) ? tune_ : nullptr;
    }
    Mix_Music* tune() {
        // Loaded on first use and owned by the fixture. A failed load returns null, so a test
        // checks the result before relying on it.
        if (tune_ == nullptr) tune_ = load_test_tune();
        return tune_;
    }

private:
    Mix_Music* tune_ = nullptr;
};

}  // namespace

TEST_F(LevelScript, MusicStartsOnlyAtCounterOneOfItsLevelsWithItsOwnTrack) {
    // Also does the loading that `only_track` depends on. With a null tune the checks for silence
    // below would pass without proving anything.
    ASSERT_NE(tune(), nullptr);
    for (int lvl = 1; lvl <= 26; ++lvl) {
        const int k = track_of(lvl);
        // Each counter is tried twice: with a tune running, to catch a halt, and in silence with
        // every track playable, to catch a start.
        for (int counter : {0, 2, 500}) {
            // Nothing stops or starts the music away from counter 1.
            only_track(1, true);
            // Looping without end (-1) means the tune can't run out by itself, so silence
            // afterwards can only come from the script.
            Mix_PlayMusic(tune(), -1);
            script_at(lvl, counter);
            EXPECT_TRUE(Mix_PlayingMusic()) << "level " << lvl << " at " << counter;
            Mix_HaltMusic();
            only_track(0, true);
            script_at(lvl, counter);
            EXPECT_FALSE(Mix_PlayingMusic()) << "level " << lvl << " at " << counter;
        }
        if (k == 0) {
            // The running tune plays on.
            only_track(0, true);
            Mix_PlayMusic(tune(), -1);
            script_at(lvl, 1);
            EXPECT_TRUE(Mix_PlayingMusic()) << "level " << lvl;
            continue;
        }
        // With a single playable track and silence before the call, music afterwards proves that
        // bgm k itself was started.
        only_track(k);
        Mix_HaltMusic();
        script_at(lvl, 1);
        EXPECT_TRUE(Mix_PlayingMusic()) << "level " << lvl << " starts bgm" << k;
        // With its own track missing, the halt still stops what ran before.
        only_track(k, true);
        // Now the nine other tracks are playable and one tune is running, so music after the call
        // would mean either a missing halt or a wrong track.
        Mix_PlayMusic(tune(), -1);
        script_at(lvl, 1);
        EXPECT_FALSE(Mix_PlayingMusic()) << "level " << lvl << " plays no other track";
    }
}

TEST_F(LevelScript, ALevelChangeTopsTheMeteorStreamUpTwice) {
    // The meteors the script places from an empty pool, against direct meteorinit calls
    // with the same random course.
    struct Meteors {
        std::vector<bool> active;
        std::vector<float> x, y;
        // Exact float comparison is fine here: equal seeds and equal draws give identical values,
        // and any extra or missing spawn shows up in the flags or positions.
        bool operator==(const Meteors& o) const {
            return active == o.active && x == o.x && y == o.y;
        }
    };
    auto placed = [](auto place) {
        // Free slots keep their last position; clear it so only what is placed counts.
        for (int i = 0; i < METEOR_SLOTS; ++i) {
            meteoraktiv[i] = false;
            meteorx[i] = meteory[i] = 0;
        }
        // The same seed for each run, so two results differ only when `place` spawns a different
        // number of meteors or draws in a different order.
        srand(7);
        place();
        // Copies the pool into vectors, because the next run overwrites the global arrays.
        return Meteors{std::vector<bool>(meteoraktiv, meteoraktiv + METEOR_SLOTS),
                       std::vector<float>(meteorx, meteorx + METEOR_SLOTS),
                       std::vector<float>(meteory, meteory + METEOR_SLOTS)};
    };
    const Meteors once = placed([] { meteorinit(); });
    const Meteors twice = placed([] {
        meteorinit();
        meteorinit();
    });
    // Level 1 ends at 1000 and level 2's block runs at 0 in the same call.
    EXPECT_TRUE(placed([] { script_at(1, 1000); }) == twice);
    EXPECT_EQ(level, 2);
    // One count before the end there is a single top-up, and so there is for level 2 at 0 alone.
    // The change at 1000 adds both together, which is why it equals `twice`.
    EXPECT_TRUE(placed([] { script_at(1, 999); }) == once);
    EXPECT_TRUE(placed([] { script_at(2, 0); }) == once);
}

TEST_F(LevelScript, EachLevelEndsAtItsCounterWithItsAction) {
    LevelBackgrounds files;
    enum Kind { NEXT, SHOP, VICTORY };
    struct Case {
        int lvl;
        int last_quiet;  // the highest counter value that does not end the level
        int end;         // the value that ends it
        Kind kind;
        int background;  // level of the background after the end
    } cases[] = {
        {1, 999, 1000, NEXT, 2},     {2, 999, 1000, NEXT, 3},     {3, 1499, 1500, NEXT, 4},
        {4, 1499, 1500, NEXT, 5},    {5, 1251, 1252, SHOP, 5},    {6, 2499, 2500, NEXT, 7},
        {7, 2499, 2500, NEXT, 8},    {8, 2499, 2500, NEXT, 9},    {9, 1500, 1501, SHOP, 10},
        {10, 2499, 2500, NEXT, 11},  {11, 2499, 2500, NEXT, 12},  {12, 2499, 2500, NEXT, 13},
        {13, 1500, 1501, SHOP, 14},  {14, 2000, 2001, NEXT, 15},  {15, 2000, 2001, NEXT, 16},
        {16, 1501, 1502, SHOP, 17},  {17, 2000, 2001, NEXT, 18},  {18, 2000, 2001, NEXT, 19},
        {19, 1501, 1502, SHOP, 20},  {20, 2000, 2001, NEXT, 21},  {21, 2000, 2001, NEXT, 22},
        {22, 2000, 2001, NEXT, 23},  {23, 2000, 2001, NEXT, 24},  {24, 2000, 2001, NEXT, 25},
        {25, 2000, 2001, NEXT, 26},  {26, 2000, 2001, VICTORY, 26},
    };
    for (const Case& c : cases) {
        // The script may have replaced the surface in the case before. Starting from the level's
        // own picture makes an early or missing change visible.
        SDL_FreeSurface(bmpbackground);
        bmpbackground = load_image("data/bild" + std::to_string(c.lvl) + ".jpg");
        shopaktiv = gewonnen = false;
        // The two counts just below the end must leave level, counter, flags and background
        // untouched, which pins the end to one exact value.
        for (int counter : {c.last_quiet - 1, c.last_quiet}) {
            clear_bosses();
            script_at(c.lvl, counter);
            EXPECT_EQ(level, c.lvl) << "level " << c.lvl << " at " << counter;
            EXPECT_EQ(levelindexcounter, counter) << "level " << c.lvl;
            EXPECT_FALSE(shopaktiv || gewonnen) << "level " << c.lvl << " at " << counter;
            EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), c.lvl) << "level " << c.lvl;
        }
        clear_bosses();
        script_at(c.lvl, c.end);
        // A shop end leaves the level number alone, as the shop's exit raises it later. Level 9 at
        // 1501 stays 9 with its counter back at 0, yet already shows background 10.
        EXPECT_EQ(level, c.kind == NEXT ? c.lvl + 1 : c.lvl) << "level " << c.lvl;
        // Victory has no next level to count for, so the counter keeps its 2001.
        EXPECT_EQ(levelindexcounter, c.kind == VICTORY ? c.end : 0) << "level " << c.lvl;
        EXPECT_EQ(shopaktiv, c.kind == SHOP) << "level " << c.lvl;
        EXPECT_EQ(gewonnen, c.kind == VICTORY) << "level " << c.lvl;
        EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), c.background) << "level " << c.lvl;
    }
}

TEST_F(LevelScript, EqualityEndsAreMissedOncePassed) {
    // "counter = N" levels do not end at N + 1: only the step that sees N ends them.
    for (int lvl : {1, 2, 3, 4, 6, 7, 8, 10, 11, 12}) {
        // Levels 1 and 2 end at 1000, 3 and 4 at 1500, the others in the list at 2500. Level 5 and
        // those from 9 on that are left out also end when the counter is already past the limit.
        const int end = lvl <= 2 ? 1000 : lvl <= 4 ? 1500 : 2500;
        script_at(lvl, end + 1);
        EXPECT_EQ(level, lvl);
    }
}

TEST_F(LevelScript, BossLevelsWaitForTheirEggsBossOrCrystal) {
    struct Case {
        int lvl;
        int counter;  // past the level's limit
        // The one flag that holds this level back. Level 16 appears twice to cover the first and
        // the last egg slot used here.
        bool* flag;
    } cases[] = {
        {5, 1300, &killereiaktiv[3]},   {16, 1600, &killereiaktiv[0]},
        {16, 1600, &killereiaktiv[4]},  {9, 3000, &frankenaktiv},
        {13, 1501, &kristallaktiv},     {19, 5000, &schaedelaktiv},
        {26, 2001, &dragonaktiv},
    };
    // Both calls get the same level and counter and differ in the flag alone, so the held end and
    // the later end are both down to it.
    for (const Case& c : cases) {
        shopaktiv = gewonnen = false;
        clear_bosses();
        *c.flag = true;
        script_at(c.lvl, c.counter);
        EXPECT_FALSE(shopaktiv || gewonnen) << "level " << c.lvl;
        EXPECT_EQ(levelindexcounter, c.counter) << "level " << c.lvl;
        *c.flag = false;
        script_at(c.lvl, c.counter);
        EXPECT_TRUE(shopaktiv || gewonnen) << "level " << c.lvl;
    }
    // An egg does not hold the other levels.
    clear_bosses();
    killereiaktiv[2] = true;
    // The last case ended in victory and left `shopaktiv` false, so this call alone can have set
    // it.
    script_at(9, 1501);
    EXPECT_TRUE(shopaktiv);
}

TEST_F(LevelScript, TheCrystalIsSetAtCounter1500OfLevel13Only) {
    for (int lvl = 1; lvl <= 26; ++lvl)
        for (int counter : {1499, 1500, 1501}) {
            clear_bosses();
            kristallaktiv = false;
            script_at(lvl, counter);
            EXPECT_EQ(kristallaktiv, lvl == 13 && counter == 1500)
                << "level " << lvl << " at " << counter;
        }
    // Set in the call that also makes the end test, so the shop waits for it to leave.
    shopaktiv = false;
    script_at(13, 1500);
    EXPECT_FALSE(shopaktiv);
}

TEST_F(LevelScript, LevelSixLoadsItsBackgroundInItsFirstStep) {
    LevelBackgrounds files;
    bmpbackground = load_image("data/bild5.jpg");
    // Level 5 ends with its own picture still showing, unlike the other shop levels, so level 6
    // has to load background 6 itself, at count 1 and not at 0.
    script_at(6, 0);
    EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 5);
    script_at(6, 1);
    EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 6);
    script_at(6, 2);
    EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 6);
}

TEST_F(LevelScript, AWholeGameWalksThroughEveryLevelAndShop) {
    LevelBackgrounds files;
    bmpbackground = load_image("data/bild1.jpg");
    level = 1;
    levelindexcounter = 0;
    // Level 1 sees the counts 0 to 1000, which is 1001 steps. A later level has its count 0
    // handled in the step that ends the one before, or skipped during the shop, so it starts at 1:
    // level 2 takes 1000 steps, level 9 takes 1501.
    const std::vector<int> expected_steps = {
        1001, 1000, 1500, 1500, 1252, 2500, 2500, 2500, 1501, 2500, 2500, 2500, 1501,
        2001, 2001, 1502, 2001, 2001, 1502, 2001, 2001, 2001, 2001, 2001, 2001, 2001,
    };
    std::vector<int> steps(26, 0);
    std::vector<int> shops;
    std::vector<std::pair<int, int>> crystal_starts;
    // The expected steps add up to 49270. The cap lies above that and stops the loop if a level
    // never ends.
    for (int n = 0; n < 60000 && !gewonnen; ++n) {
        // Both are read before the call because the script can change them in it; the step is
        // charged to the level it began in.
        const int lvl = level;
        const int seen = levelindexcounter;
        ASSERT_TRUE(lvl >= 1 && lvl <= 26);
        ++steps[lvl - 1];
        levelberechnung();
        berechneindexe();
        // Must be read before the flags are cleared below. They have to be cleared in each step,
        // or the boss levels would never end.
        if (kristallaktiv) crystal_starts.push_back({lvl, seen});
        // Every egg, boss and crystal is gone as soon as it came.
        clear_bosses();
        if (shopaktiv) {
            shops.push_back(lvl);
            EXPECT_EQ(level, lvl);
            // The script reset the counter to 0 and `berechneindexe` in the same step has already
            // raised it to 1.
            EXPECT_EQ(levelindexcounter, 1);
            EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), lvl == 5 ? 5 : lvl + 1);
            // The shop's Exit.
            shopaktiv = false;
            level += 1;
        } else if (!gewonnen) {
            EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), level) << "after level " << lvl
                                                                         << " at " << seen;
        }
    }
    EXPECT_TRUE(gewonnen);
    EXPECT_EQ(level, 26);
    EXPECT_EQ(steps, expected_steps);
    EXPECT_EQ(shops, (std::vector<int>{5, 9, 13, 16, 19}));
    EXPECT_EQ(crystal_starts, (std::vector<std::pair<int, int>>{{13, 1500}}));
}

TEST_F(LevelScript, PausingToTheMenuFreezesTheClock) {
    ASSERT_TRUE(open_game_fonts());
    level = 1;
    // 1000 is the one count that ends level 1. If the menu let the clock move on even once, the
    // end would be missed and the level would stay 1.
    levelindexcounter = 1000;
    schiffindex = 3;
    menueaktiv = true;
    for (int i = 0; i < 40; ++i) run_blocks();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(levelindexcounter, 1000);
    EXPECT_EQ(schiffindex, 3);
    menueaktiv = false;
    run_blocks();
    // The step that sees 1000 ends level 1: nothing skipped, nothing repeated.
    EXPECT_EQ(level, 2);
    // Level 2's count 0 was used up inside the step that ended level 1, so the index update leaves
    // 1.
    EXPECT_EQ(levelindexcounter, 1);
    EXPECT_EQ(schiffindex, 4);
}

TEST(PlayScenario, FromTheStartOfAGameThroughLevelOneIntoLevelTwo) {
    use_headless_sdl();
    ASSERT_TRUE(start_up());
    // The menu's Start: no screen flag left, the menu tune stopped.
    menueaktiv = false;
    Mix_HaltMusic();
    // The ship sits still; enough lives that nothing can end the run early.
    leben = 100000;
    // The game's own pointer is kept aside and put back before shutdown, so the test tune can be
    // freed separately without `bgm1` pointing to it.
    Mix_Music* const own_bgm1 = bgm1;
    Mix_Music* const tune = load_test_tune();
    ASSERT_NE(tune, nullptr);
    bgm1 = tune;
    {
        // The inner block destroys `files` before SDL is shut down.
        LevelBackgrounds files;
        // The script sees 0 in the first frame and the counter is raised afterwards. Count 1,
        // which starts the music, is therefore seen by the second frame.
        ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_EQ(levelindexcounter, 1);
        EXPECT_FALSE(Mix_PlayingMusic()) << "bgm1 starts in the second step";
        ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_TRUE(Mix_PlayingMusic());
        // After frame n the counter is n, so frame 1000 leaves 1000 behind and the next frame is
        // the one that sees it and ends the level.
        for (int n = 3; n <= 1000; ++n) ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_EQ(level, 1);
        EXPECT_EQ(levelindexcounter, 1000);
        ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_EQ(level, 2);
        EXPECT_EQ(levelindexcounter, 1);
        EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 2);
        EXPECT_TRUE(Mix_PlayingMusic()) << "bgm1 plays on into level 2";
        EXPECT_FALSE(menueaktiv || shopaktiv || gameoveraktiv || gewonnen);
        for (int n = 0; n < 10; ++n) ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_EQ(levelindexcounter, 11);
    }
    Mix_HaltMusic();
    bgm1 = own_bgm1;
    Mix_FreeMusic(tune);
    shut_down_sdl();
}
