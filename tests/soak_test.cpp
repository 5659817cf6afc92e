// A long run of the real frame loop under random input: keys pressed and let go at random
// (Escape and Return among them), mixed with stretches of purposeful play so that every
// screen comes up. Nothing may crash or trip the sanitizers, and from wherever the run
// stands a scripted player must get back into the game within a bounded number of frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "game/frame.h"
#include "game/gamestep.h"
#include "game/state.h"
#include "support/autopilot.h"
#include "support/scenario.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"

namespace {

const long SOAK_FRAMES = 120000;

// The longest way back into the game: the victory has no way out for up to 1000 frames,
// the game-over screen that follows for 249; then at most two pointer trips (name entry
// to OK, menu to Start), each at most (305 + 235) / 5 = 108 frames, and a frame to click.
// Anything that needs more is a state the player cannot leave.
const int RECOVERY_LIMIT = 1000 + 249 + 2 * 108 + 10;

// Every key the game reads, and one it does not.
const SDLKey KEYS[] = {SDLK_UP,   SDLK_DOWN,   SDLK_LEFT,    SDLK_RIGHT,    SDLK_SPACE,
                       SDLK_LALT, SDLK_LCTRL,  SDLK_LSHIFT,  SDLK_HOME,     SDLK_END,
                       SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_ESCAPE, SDLK_RETURN, SDLK_a};

// Where the run stands, as a player would name it.
std::string where() {
    std::string at = !any_screen() ? "game"
                     : gewonnen ? "victory"
                     : shopaktiv ? "shop"
                     : eingabeaktiv ? "name entry"
                     : gameoveraktiv ? "game over"
                     : infoaktiv ? "information"
                     : highscoreaktiv ? "highscore"
                                      : "menu";
    if (menueaktiv && at != "menu") at += " under the menu";
    return at;
}

bool buttons_free() {
    return !shopaktiv && !eingabeaktiv && !highscoreaktiv && !infoaktiv && !gewonnen;
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        use_headless_sdl();
        dir_ = new GameDir();
        ASSERT_TRUE(start_up());
        srand(7);
    }
    void TearDown() override {
        shut_down_sdl();
        delete dir_;
    }

    // One frame; a Quit is counted and the run goes on as if the program had been
    // started again with the same state.
    void step() {
        const int ship = schiffindex;
        const FrameOutcome outcome = frame();
        ASSERT_NE(outcome, FRAME_FLIP_FAILED);
        if (outcome == FRAME_QUIT) ++quits_;
        game_step_ran_ = schiffindex != ship;
        ++frames_;
        const bool flags[7] = {menueaktiv, infoaktiv,     highscoreaktiv, eingabeaktiv,
                               gameoveraktiv, shopaktiv, gewonnen};
        for (int i = 0; i < 7; ++i) seen_[i] |= flags[i];
        if (gameoveraktiv && !was_over_) ++game_overs_;
        was_over_ = gameoveraktiv;
        if (shopaktiv && !was_shop_) ++shops_;
        was_shop_ = shopaktiv;
        if (gewonnen && !was_won_) ++victories_;
        was_won_ = gewonnen;
        if (eingabeaktiv && !was_entry_) ++entries_;
        was_entry_ = eingabeaktiv;
        if (level > max_level_) max_level_ = level;
    }

    // Lets go of every key the random phase holds.
    void release_random_keys() {
        for (auto& [key, down] : held_) {
            if (down) push_input(key, false);
            down = false;
        }
        drain_events();
    }

    // A few random presses or releases for this frame.
    void random_input() {
        const int events = static_cast<int>(rng_() % 3);
        for (int e = 0; e < events; ++e) {
            const SDLKey key = KEYS[rng_() % (sizeof KEYS / sizeof KEYS[0])];
            const bool down = !held_[key];
            held_[key] = down;
            push_input(key, down);
        }
    }

    // Clicks at a chosen point of the current screen: steer there with fire let go, then
    // hold fire for a frame.
    void click_towards(double tx, double ty) {
        if (std::abs(xpos - tx) < 2.5 && std::abs(ypos - ty) < 2.5) {
            release_arrows();
            hold_key(SDLK_SPACE, !feuer);
        } else {
            hold_key(SDLK_SPACE, false);
            steer_point(xpos, ypos, tx, ty);
        }
    }

    // Picks a new point to click on the screen that is up.
    void choose_target() {
        struct P { double x, y; };
        if (shopaktiv) {
            // An item, OK, or (most often) Exit.
            const P shop[] = {{30, 110}, {70, 110}, {110, 110}, {30, 150}, {70, 150},
                              {110, 150}, {215, 205}, {275, 205}, {275, 205}, {275, 205}};
            const P p = shop[rng_() % 10];
            target_ = {p.x, p.y};
        } else if (eingabeaktiv) {
            // An arrow of some column, or OK.
            if (rng_() % 4 == 0) {
                target_ = {262, 200};
            } else {
                const int column = static_cast<int>(rng_() % 8);
                target_ = {85.0 + 25 * column, rng_() % 2 ? 90.0 : 150.0};
            }
        } else if (infoaktiv || highscoreaktiv) {
            target_ = {262, 200};
        } else {
            // The menu: mostly Start; Highscore, Info, now and then Quit.
            const unsigned r = rng_() % 100;
            const double y = r < 70 ? 37 : r < 82 ? 97 : r < 97 ? 157 : 217;
            target_ = {160, y};
        }
    }

    // Purposeful input: fly with the pilot in the game, click the chosen point on a screen.
    void purposeful_input() {
        if (!any_screen()) {
            hold_key(SDLK_SPACE, true);
            steer_ship(frames_);
            return;
        }
        if (gewonnen || (gameoveraktiv && !menueaktiv)) {
            release_arrows();  // these screens read no keys
            return;
        }
        const int screen_now = shopaktiv * 1 + eingabeaktiv * 2 + infoaktiv * 4 +
                               highscoreaktiv * 8 + menueaktiv * 16;
        if (screen_now != last_screen_ || target_.size() == 0) {
            choose_target();
            last_screen_ = screen_now;
        }
        click_towards(target_[0], target_[1]);
        if (feuer) target_.clear();  // a new point after each click
    }

    // The scripted way back into the game from wherever the run stands. Returns the
    // frames it took, or -1 when the game step did not come back within the limit.
    int recover() {
        release_random_keys();
        release_arrows();
        hold_key(SDLK_SPACE, false);
        drain_events();
        for (int n = 1; n <= RECOVERY_LIMIT; ++n) {
            if (shopaktiv) {
                click_towards(275, 205);  // Exit
            } else if (eingabeaktiv) {
                click_towards(262, 200);  // OK
            } else if (infoaktiv || highscoreaktiv) {
                push_input(SDLK_ESCAPE, true);
                push_input(SDLK_ESCAPE, false);
            } else if (menueaktiv && buttons_free()) {
                click_towards(160, 37);  // Start
            } else {
                release_arrows();  // victory and game over run their course
                hold_key(SDLK_SPACE, false);
            }
            step();
            if (HasFatalFailure()) return -1;
            if (game_step_ran_) {
                hold_key(SDLK_SPACE, false);
                release_arrows();
                return n;
            }
        }
        return -1;
    }

    GameDir* dir_ = nullptr;
    std::mt19937 rng_{20240611};
    std::map<SDLKey, bool> held_;
    std::vector<double> target_;
    int last_screen_ = -1;
    long frames_ = 0;
    bool game_step_ran_ = false;
    bool seen_[7] = {};
    bool was_over_ = false, was_shop_ = false, was_won_ = false, was_entry_ = false;
    int quits_ = 0, game_overs_ = 0, shops_ = 0, victories_ = 0, entries_ = 0;
    int max_level_ = 0;
};

}  // namespace

TEST_F(Soak, RandomInputThroughEveryScreenAlwaysFindsItsWayBackIntoTheGame) {
    // The first game has lives enough to reach the victory; after it, a game has none to
    // spare, so game overs come often.
    leben = 1000000;
    bool long_game = true;
    bool random_phase = false;
    long phase_left = 0;
    long next_check = 1000;
    int checks = 0, longest_recovery = 0;
    std::map<std::string, int> checked_from, places;
    std::string last_place = "menu";

    while (frames_ < SOAK_FRAMES) {
        if (phase_left-- <= 0) {
            random_phase = rng_() % 10 < 3;
            phase_left = random_phase ? 1 + rng_() % 300 : 1 + rng_() % 2000;
            release_random_keys();
            target_.clear();
        }
        if (random_phase)
            random_input();
        else
            purposeful_input();
        step();
        ASSERT_FALSE(HasFatalFailure());

        // A new game after the reset: decide its lives.
        if (level == 1 && levelindexcounter == 0 && punkte == 0 && leben == 5 && !long_game)
            leben = static_cast<int>(rng_() % 2);
        if (long_game && victories_ > 0) long_game = false;

        // Besides the checks at random times, one now and then right after the run
        // has come into a new place, so that every place gets its checks.
        const std::string at = where();
        if (at != last_place) {
            ++places[at];
            if (at != "game" && (checked_from[at] < 2 || rng_() % 4 == 0))
                next_check = frames_ + rng_() % 30;
            last_place = at;
        }

        if (frames_ >= next_check) {
            const std::string from = where();
            const int took = recover();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_GT(took, 0) << "no way back into the game from " << from << " at frame "
                               << frames_;
            ++checks;
            ++checked_from[from];
            if (took > longest_recovery) longest_recovery = took;
            next_check = frames_ + 500 + static_cast<long>(rng_() % 3000);
            random_phase = false;
            phase_left = 0;
        }
    }

    const char* names[7] = {"menu", "information", "highscore", "name entry", "game over",
                            "shop", "victory"};
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(seen_[i]) << names[i] << " never came up";
    std::printf("soak: %ld frames, highest level %d, %d shop stops, %d victories, "
                "%d game overs, %d name entries, %d quits\n",
                frames_, max_level_, shops_, victories_, game_overs_, entries_, quits_);
    std::printf("soak: %d ways back checked, the longest %d frames (limit %d); from:",
                checks, longest_recovery, RECOVERY_LIMIT);
    for (const auto& [from, n] : checked_from) std::printf(" %s %d,", from.c_str(), n);
    std::printf("\nsoak: places entered:");
    for (const auto& [at, n] : places) std::printf(" %s %d,", at.c_str(), n);
    std::printf("\n");
}
