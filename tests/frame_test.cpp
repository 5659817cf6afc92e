#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "game/frame.h"
#include "game/state.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

namespace {

void clear_input() { hoch = runter = rechts = links = feuer = false; }

}  // namespace

TEST(FramePause, FillsTheFiftyMillisecondsButSleepsAtLeastOne) {
    struct Case { int work, pause; } cases[] = {
        {0, 50}, {10, 40}, {47, 3}, {48, 2}, {49, 1}, {50, 1}, {60, 1}, {500, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_pause(c.work), c.pause) << c.work << " ms";
}

TEST(Pointer, MovesInFivesAndStaysWithinItsBounds) {
    struct Case {
        bool up, down, right, left;
        double x, y, to_x, to_y;
    } cases[] = {
        {true, false, false, false, 160, 120, 160, 115},
        {true, false, false, false, 160, 5, 160, 0},
        {true, false, false, false, 160, 0, 160, 0},      // top edge
        {false, true, false, false, 160, 230, 160, 235},
        {false, true, false, false, 160, 235, 160, 235},  // bottom edge
        {false, false, true, false, 300, 120, 305, 120},
        {false, false, true, false, 305, 120, 305, 120},  // right edge
        {false, false, false, true, 5, 120, 0, 120},
        {false, false, false, true, 0, 120, 0, 120},      // left edge
        {true, true, true, true, 100, 100, 100, 100},      // opposite keys cancel
    };
    for (const Case& c : cases) {
        hoch = c.up;
        runter = c.down;
        rechts = c.right;
        links = c.left;
        xpos = c.x;
        ypos = c.y;
        bewegemaus();
        EXPECT_EQ(xpos, c.to_x) << "from " << c.x << "," << c.y;
        EXPECT_EQ(ypos, c.to_y) << "from " << c.x << "," << c.y;
    }
}

TEST(MenuRaise, ClearsOnlyTheThreeScreensItNames) {
    shopaktiv = true;
    infoaktiv = highscoreaktiv = gameoveraktiv = true;
    menueanheben();
    EXPECT_TRUE(menueaktiv);
    EXPECT_FALSE(infoaktiv);
    EXPECT_FALSE(highscoreaktiv);
    EXPECT_FALSE(gameoveraktiv);
    EXPECT_TRUE(shopaktiv);  // the shop stop goes on under the menu
}

TEST(MenuRaise, LeavesTheVictoryAndTheNameEntryInFront) {
    // Neither screen runs under the menu and no menu button acts over them: raising the
    // menu there would leave no way on.
    gewonnen = true;
    menueanheben();
    EXPECT_FALSE(menueaktiv);
    gewonnen = false;
    eingabeaktiv = true;
    menueanheben();
    EXPECT_FALSE(menueaktiv);
}

#ifndef ORBALUNE_GP2X

class KeyboardEvents : public SdlTest {};

TEST_F(KeyboardEvents, EveryKeySetsOnPressAndClearsOnRelease) {
    struct Case { SDLKey key; bool* flag; } cases[] = {
        {SDLK_UP, &hoch}, {SDLK_DOWN, &runter}, {SDLK_RIGHT, &rechts}, {SDLK_LEFT, &links},
        {SDLK_SPACE, &feuer}, {SDLK_LALT, &feuer}, {SDLK_LCTRL, &feuer},
        {SDLK_LSHIFT, &feuer}, {SDLK_HOME, &feuer}, {SDLK_END, &feuer},
        {SDLK_PAGEDOWN, &feuer}, {SDLK_PAGEUP, &feuer},
    };
    menueaktiv = false;
    for (const Case& c : cases) {
        clear_input();
        push_key(c.key, true);
        while (SDL_PollEvent(&event)) handle_event(event);
        EXPECT_TRUE(*c.flag) << "key " << c.key;
        int held = hoch + runter + rechts + links + feuer;
        EXPECT_EQ(held, 1) << "key " << c.key << " touched another flag";
        push_key(c.key, false);
        while (SDL_PollEvent(&event)) handle_event(event);
        EXPECT_FALSE(*c.flag) << "key " << c.key;
    }
    EXPECT_FALSE(menueaktiv);
}

TEST_F(KeyboardEvents, EscapeAndReturnRaiseTheMenuOnPressOnly) {
    for (SDLKey key : {SDLK_ESCAPE, SDLK_RETURN}) {
        menueaktiv = false;
        push_key(key, false);
        while (SDL_PollEvent(&event)) handle_event(event);
        EXPECT_FALSE(menueaktiv);
        push_key(key, true);
        while (SDL_PollEvent(&event)) handle_event(event);
        EXPECT_TRUE(menueaktiv);
    }
}

TEST_F(KeyboardEvents, OtherKeysAndEventsChangeNothing) {
    push_key(SDLK_a, true);
    push_key(SDLK_RCTRL, true);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    push_button(12, true);  // joystick buttons mean nothing to the keyboard build
    while (SDL_PollEvent(&event)) handle_event(event);
    EXPECT_FALSE(hoch || runter || rechts || links || feuer || menueaktiv);
}

TEST_F(KeyboardEvents, APressAndReleaseBetweenTwoFramesHasNoEffect) {
    // Both events are drained before any block reads the flags.
    push_key(SDLK_SPACE, true);
    push_key(SDLK_SPACE, false);
    while (SDL_PollEvent(&event)) handle_event(event);
    EXPECT_FALSE(feuer);
}

#else

class JoystickEvents : public SdlTest {};

static void drain() {
    while (SDL_PollEvent(&event)) handle_event(event);
}

TEST_F(JoystickEvents, EveryButtonSetsAndClearsItsFlags) {
    struct Case { int button; bool* a; bool* b; } cases[] = {
        {0, &hoch, nullptr}, {4, &runter, nullptr}, {6, &rechts, nullptr},
        {2, &links, nullptr}, {1, &hoch, &links}, {3, &runter, &links},
        {5, &runter, &rechts}, {7, &hoch, &rechts}, {12, &feuer, nullptr},
        {13, &feuer, nullptr}, {14, &feuer, nullptr}, {15, &feuer, nullptr},
    };
    for (const Case& c : cases) {
        clear_input();
        push_button(c.button, true);
        drain();
        EXPECT_TRUE(*c.a) << "button " << c.button;
        if (c.b) {
            EXPECT_TRUE(*c.b) << "button " << c.button;
        }
        EXPECT_EQ(hoch + runter + rechts + links + feuer, c.b ? 2 : 1) << "button " << c.button;
        push_button(c.button, false);
        drain();
        EXPECT_FALSE(hoch || runter || rechts || links || feuer) << "button " << c.button;
    }
}

TEST_F(JoystickEvents, ReleasingADiagonalClearsBothFlagsEvenWithAStraightButtonHeld) {
    push_button(0, true);  // up
    push_button(1, true);  // up-left
    push_button(1, false);
    drain();
    EXPECT_FALSE(hoch);
    EXPECT_FALSE(links);
}

TEST_F(JoystickEvents, ButtonsEightAndNineRaiseTheMenuOnPressOnly) {
    for (int b : {8, 9}) {
        menueaktiv = false;
        push_button(b, false);
        drain();
        EXPECT_FALSE(menueaktiv);
        push_button(b, true);
        drain();
        EXPECT_TRUE(menueaktiv);
    }
}

TEST_F(JoystickEvents, KeysAndUnknownButtonsChangeNothing) {
    push_key(SDLK_SPACE, true);
    push_key(SDLK_ESCAPE, true);
    push_button(10, true);
    push_button(11, true);
    drain();
    EXPECT_FALSE(hoch || runter || rechts || links || feuer || menueaktiv);
}

#endif

// The real program, started with an audio driver that cannot open: start-up fails with
// status 1, names the failure on standard error and prints nothing on standard output.
TEST(StartUp, WithoutAudioTheProgramEndsWithStatusOneAndSaysWhy) {
    const std::string out = testing::TempDir() + "startup_out.txt";
    const std::string err = testing::TempDir() + "startup_err.txt";
    const std::string cmd = std::string("cd ") + ORBALUNE_SOURCE_DIR +
                            " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=bogus " +
                            ORBALUNE_EMULATOR + ORBALUNE_BINARY + " >" + out + " 2>" + err;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_file(out), "");
    EXPECT_NE(read_file(err).find("orbalune:"), std::string::npos) << read_file(err);
}
