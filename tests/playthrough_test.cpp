// A whole game through the real frame function: menu, Start, all 26 levels with their
// shops and bosses, the victory, the game over, the name entry, the reset, the menu and
// Quit. The ship is flown by pushed arrow keys from a simple pilot; the test never moves
// the game on by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/eggs.h"
#include "actors/frankenstein.h"
#include "actors/skull.h"
#include "actors/wall.h"
#include "game/endscreens.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/state.h"
#include "support/autopilot.h"
#include "support/scenario.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

namespace {

// A whole game is some 60 000 frames; far more means the pilot is stuck.
const long FRAME_LIMIT = 200000;

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        use_headless_sdl();
        dir_ = new GameDir();
        ASSERT_TRUE(start_up());
        srand(20240611);
    }
    void TearDown() override {
        shut_down_sdl();
        delete dir_;
    }

    // One frame of the real loop; counts it.
    void step() {
        ASSERT_EQ(frame(), FRAME_NEXT) << "at frame " << frames_;
        ++frames_;
        ASSERT_LT(frames_, FRAME_LIMIT) << "stuck in level " << level << " at counter "
                                        << levelindexcounter;
    }

    // Steers the pointer onto (tx, ty) with fire let go, a frame per 5-pixel step.
    void pointer_to(double tx, double ty) {
        hold_key(SDLK_SPACE, false);
        for (int i = 0; i < 200; ++i) {
            steer_point(xpos, ypos, tx, ty);
            if (!hoch && !runter && !links && !rechts &&
                std::abs(xpos - tx) < 2.5 && std::abs(ypos - ty) < 2.5)
                return;
            step();
            if (HasFatalFailure()) return;
        }
        FAIL() << "the pointer did not reach " << tx << ", " << ty;
    }

    // Holds fire for n frames at the pointer's place, then lets go.
    void click_for(int n) {
        release_arrows();
        hold_key(SDLK_SPACE, true);
        for (int i = 0; i < n && !HasFatalFailure(); ++i) step();
        hold_key(SDLK_SPACE, false);
    }

    GameDir* dir_ = nullptr;
    long frames_ = 0;
};

int letter_index(char c) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ -_!?$";
    return static_cast<int>(alphabet.find(c));
}

}  // namespace

TEST_F(Playthrough, AWholeGameFromTheMenuToVictoryNameEntryAndQuit) {
    const int start_level = level;
    ASSERT_TRUE(menueaktiv);
    ASSERT_EQ(start_level, 1);
    // Plenty of lives: the pilot flies straight through what it does not aim at.
    leben = 1000000;

    // Start: the button is 97 < x < 222, 25 < y < 50.
    pointer_to(160, 37);
    ASSERT_FALSE(HasFatalFailure());
    click_for(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(any_screen()) << "Start did not start the game";

    // The game: fire held, the pilot at the arrows; the shops are left through Exit.
    long level_frames[27] = {};
    long shop_frames[27] = {};
    bool boss_seen[27] = {};
    int walls_seen = 0;
    bool wall_up = false;
    while (!gewonnen) {
        ASSERT_FALSE(gameoveraktiv) << "lost in level " << level;
        ASSERT_FALSE(menueaktiv);
        if (shopaktiv) {
            // Exit: 245 < x < 305, 190 < y < 220.
            hold_key(SDLK_SPACE, false);
            steer_point(xpos, ypos, 275, 205);
            if (pointer_in(245, 190, 60, 30)) {
                release_arrows();
                hold_key(SDLK_SPACE, true);
            }
            ++shop_frames[level];
        } else {
            hold_key(SDLK_SPACE, true);
            steer_ship(frames_);
            ++level_frames[level];
        }
        step();
        ASSERT_FALSE(HasFatalFailure());
        if (level == 5 || level == 16) boss_seen[level] |= killereiaktiv[0];
        boss_seen[9] |= frankenaktiv;
        boss_seen[13] |= kristallaktiv;
        boss_seen[19] |= schaedelaktiv;
        boss_seen[26] |= dragonaktiv;
        const bool wall_now = mauergegneraktiv[0];
        if (wall_now && !wall_up) ++walls_seen;
        wall_up = wall_now;
    }
    hold_key(SDLK_SPACE, false);
    release_arrows();
    EXPECT_EQ(level, 26);
    for (int n : {5, 9, 13, 16, 19, 26}) EXPECT_TRUE(boss_seen[n]) << "level " << n;
    EXPECT_EQ(walls_seen, 2) << "level 22 raises two walls";
    EXPECT_FALSE(dragonaktiv);

    long total = 0;
    std::printf("frames per level (game steps, then shop frames):\n");
    for (int n = 1; n <= 26; ++n) {
        std::printf("  level %2d: %6ld", n, level_frames[n]);
        if (shop_frames[n] > 0) std::printf("  shop %ld", shop_frames[n]);
        std::printf("\n");
        total += level_frames[n] + shop_frames[n];
        EXPECT_GT(level_frames[n], 0) << "level " << n;
    }
    for (int n : {5, 9, 13, 16, 19}) EXPECT_GT(shop_frames[n], 0) << "no shop after " << n;

    // The victory: 1000 frames, the first of them the frame of the last game step; then
    // the game-over screen for 249.
    const int score = punkte;
    ASSERT_GT(score, 100) << "the score must earn a place in the table";
    int victory = 0;
    while (gewonnen) {
        ++victory;
        step();
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(victory + 1, 1000);
    ASSERT_TRUE(gameoveraktiv);
    int over = 0;
    while (gameoveraktiv) {
        ++over;
        step();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_LT(over, 1000);
    }
    EXPECT_EQ(over, GAMEOVER_FRAMES);
    ASSERT_TRUE(eingabeaktiv);
    std::printf("victory %d frames, game over %d frames, score %d, %ld frames in all\n",
                victory + 1, over, score, total);

    // The name entry: each letter from "A" by the arrows of its column (up arrows in the
    // row 77 < y < 103, down arrows in 137 < y < 162), then OK.
    const std::string name = "PROOF   ";
    for (int i = 0; i < 8; ++i) {
        const int want = letter_index(name[i]);
        const bool down = want <= 16;  // the shorter way round the 32 letters
        const int presses = down ? want : 32 - want;
        if (presses == 0) continue;
        pointer_to(85 + 25 * i, down ? 150 : 90);
        ASSERT_FALSE(HasFatalFailure());
        click_for(presses);
        ASSERT_FALSE(HasFatalFailure());
    }
    pointer_to(262, 200);
    ASSERT_FALSE(HasFatalFailure());
    click_for(1);
    ASSERT_FALSE(HasFatalFailure());

    // Saved, reset, back in the menu.
    EXPECT_FALSE(eingabeaktiv);
    EXPECT_TRUE(menueaktiv);
    EXPECT_EQ(neuername, name);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(punkte, 0);
    EXPECT_EQ(leben, 5);
    EXPECT_EQ(hn1, name);
    EXPECT_EQ(hp1, score);
    const std::string file = read_file(dir_->table());
    EXPECT_EQ(file.substr(0, name.size() + 1), name + "\n");
    EXPECT_NE(file.find("\n" + std::to_string(score) + "\n"), std::string::npos) << file;

    // The menu runs on, and Quit (97 < x < 222, 205 < y < 230) ends the program.
    for (int i = 0; i < 20; ++i) step();
    pointer_to(160, 217);
    ASSERT_FALSE(HasFatalFailure());
    hold_key(SDLK_SPACE, true);
    EXPECT_EQ(frame(), FRAME_QUIT);
    EXPECT_EQ(read_file(dir_->table()), file);
}
