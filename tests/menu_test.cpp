/*
 * Checks the menu and the info and highscore screens behind it: title and text motion, button
 * boxes, ways back and drawing. Most tests place the pointer and fire for one frame with
 * `click_frame`, then read the screen flags to see which screen is open. Others push key events
 * and run whole frames, or call `menueberechnung`, `menuesteuerung` or `menuezeichnen` alone to
 * test one stage of a frame. The boxes exclude their edges, so points on an edge must do nothing
 * while points slightly inside must act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/assets.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/menu.h"
#include "game/state.h"
#include "support/scenario.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

// Adds nothing to `ScreenTest`; it groups these tests under a name of their own.
class MenuScreens : public ScreenTest {};

TEST(MenuAnimation, TitleBouncesWithAPeriodOf175AndTheTextsWrapAfter1499Frames) {
    // First frames: y -2, 0, 2, 4 ...
    menueberechnung();
    // -2 occurs in this first pass alone: the later cycles turn round at 0, as the lowest value
    // below shows.
    EXPECT_EQ(menuetitely, -2);
    EXPECT_EQ(menuhelptextx, -3);
    EXPECT_EQ(menuindex, 1);
    menueberechnung();
    EXPECT_EQ(menuetitely, 0);
    menueberechnung();
    EXPECT_EQ(menuetitely, 2);
    // One whole cycle from here: 174 shown twice, 0 once, back to 2 after 175 frames.
    int seen174 = 0, seen0 = 0, highest = -100, lowest = 100;
    // From 2 the title climbs through 86 values, 4 to 174, then shows 174 again and falls through
    // 88 values to 0, and one more frame brings it to 2: 86 + 88 + 1 = 175.
    for (int i = 0; i < 175; ++i) {
        menueberechnung();
        seen174 += menuetitely == 174;
        seen0 += menuetitely == 0;
        highest = std::max(highest, menuetitely);
        lowest = std::min(lowest, menuetitely);
        EXPECT_EQ(menuetitely % 2, 0);
    }
    EXPECT_EQ(menuetitely, 2);
    EXPECT_EQ(seen174, 2);
    EXPECT_EQ(seen0, 1);
    EXPECT_EQ(highest, 174);
    EXPECT_EQ(lowest, 0);
    EXPECT_GE(menuindex, 0);
    EXPECT_LT(menuindex, 10);

    // The scrolling texts: 178 frames so far; -4497 after 1499, then 360.
    for (int i = 178; i < 1499; ++i) menueberechnung();
    // The text moves 3 to the left per frame, and 1499 * 3 = 4497. The next frame wraps to 360
    // instead of going on to -4500.
    EXPECT_EQ(menuhelptextx, -4497);
    menueberechnung();
    EXPECT_EQ(menuhelptextx, 360);
    // From 360 down to -4497 takes 4857 / 3 = 1619 frames, and the wrap adds one.
    for (int i = 0; i < 1620; ++i) menueberechnung();
    EXPECT_EQ(menuhelptextx, 360);  // a cycle of 1620 frames
}

TEST_F(MenuScreens, ButtonsActOnlyStrictlyInsideTheirBoxes) {
    enum Result { NOTHING, GAME, INFO, HIGHSCORE };
    // Values on a limit and values a little inside it, side by side: x = 97 fails because the test
    // is 97 < x, while 100 passes.
    struct Case { double x, y; Result result; } cases[] = {
        // Start: 97 < x < 222, 25 < y < 50
        {160, 25, NOTHING}, {160, 30, GAME}, {160, 45, GAME}, {160, 50, NOTHING},
        {97, 40, NOTHING}, {100, 40, GAME}, {220, 40, GAME}, {222, 40, NOTHING},
        // Highscore: 85 < y < 110
        {160, 85, NOTHING}, {160, 90, HIGHSCORE}, {160, 105, HIGHSCORE}, {160, 110, NOTHING},
        // Info: 145 < y < 170
        {160, 145, NOTHING}, {160, 150, INFO}, {160, 165, INFO}, {160, 170, NOTHING},
        {95, 150, NOTHING}, {225, 150, NOTHING},
        // Quit's edges: nothing happens, the program goes on.
        {160, 205, NOTHING}, {160, 230, NOTHING}, {95, 210, NOTHING}, {225, 210, NOTHING},
    };
    for (const Case& c : cases) {
        // The click before may have opened another screen, so each case starts from the menu
        // again.
        back_to_menu();
        // Expecting FRAME_NEXT in each row also proves that the points on Quit's edges don't end
        // the program.
        EXPECT_EQ(click_frame(c.x, c.y), FRAME_NEXT) << c.x << "," << c.y;
        switch (c.result) {
            case NOTHING: EXPECT_TRUE(menueaktiv) << c.x << "," << c.y; break;
            case GAME: EXPECT_FALSE(any_screen()) << c.x << "," << c.y; break;
            case INFO:
                EXPECT_TRUE(infoaktiv && !menueaktiv) << c.x << "," << c.y;
                EXPECT_EQ(infoindex, 1) << "the info screen drew its first frame";
                break;
            case HIGHSCORE: EXPECT_TRUE(highscoreaktiv && !menueaktiv) << c.x << "," << c.y; break;
        }
    }
}

TEST_F(MenuScreens, StartKeepsThePointerAsTheShipPosition) {
    // Pointer and ship share `xpos` and `ypos`, and no direction key is held, so the first game
    // step leaves the position where the click was.
    EXPECT_EQ(click_frame(105, 45), FRAME_NEXT);
    EXPECT_FALSE(any_screen());
    EXPECT_EQ(xpos, 105);
    EXPECT_EQ(ypos, 45);
}

TEST_F(MenuScreens, EveryButtonIsInertWhileAnotherScreenNeedsItsWayOut) {
    // Each of these is set together with `menueaktiv`, a mix of flags in which the menu must not
    // react.
    bool* blockers[] = {&shopaktiv, &eingabeaktiv, &highscoreaktiv, &infoaktiv, &gewonnen};
    // One point inside each of the four boxes: Start, Highscore, Info and Quit.
    const double buttons[][2] = {{160, 40}, {160, 100}, {160, 160}, {160, 215}};
    for (bool* blocker : blockers) {
        for (const auto& b : buttons) {
            back_to_menu();
            *blocker = true;
            // The run_blocks path: only the input step matters here.
            xpos = b[0];
            ypos = b[1];
            feuer = true;
            // Must be false at Quit's point too, where the same click without a blocker ends the
            // program.
            EXPECT_FALSE(menuesteuerung());
            EXPECT_TRUE(menueaktiv);
            EXPECT_TRUE(*blocker);
            // Fire was set by hand, with no key release to clear it, so it must not carry over
            // into the next case.
            feuer = false;
        }
    }
}

TEST_F(MenuScreens, InfoOpensAndItsOkLeadsBackOnlyInsideTheBox) {
    ASSERT_EQ(click_frame(160, 150), FRAME_NEXT);
    ASSERT_TRUE(infoaktiv);
    // OK box: 225 < x < 300, 175 < y < 225.
    const double edges[][2] = {{300, 200}, {225, 200}, {260, 175}, {260, 225}};
    for (const auto& e : edges) {
        click_frame(e[0], e[1]);
        EXPECT_TRUE(infoaktiv) << e[0] << "," << e[1];
        EXPECT_FALSE(menueaktiv);
    }
    // One frame from opening the screen plus four clicks that missed. Leaving by OK sets the count
    // back to 0.
    EXPECT_EQ(infoindex, 5);
    click_frame(295, 220);
    EXPECT_FALSE(infoaktiv);
    EXPECT_TRUE(menueaktiv);
    EXPECT_EQ(infoindex, 0);
}

TEST_F(MenuScreens, InfoLeftWithEscapeStartsAgainOnTheNextVisit) {
    click_frame(160, 150);
    run_frames(3);
    EXPECT_EQ(infoindex, 4);
    push_input(SDLK_ESCAPE, true);
    push_input(SDLK_ESCAPE, false);
    frame();
    EXPECT_TRUE(menueaktiv);
    EXPECT_FALSE(infoaktiv);
    // Escape leaves the count as it is, unlike OK. Opening the screen has to restart it, or the
    // next visit would show 5 instead of 1.
    EXPECT_EQ(infoindex, 4);
    click_frame(160, 150);
    EXPECT_EQ(infoindex, 1);  // its first frame again: the info tune starts anew
}

TEST_F(MenuScreens, HighscoreOpensAndItsOkLeadsBack) {
    click_frame(160, 100);
    ASSERT_TRUE(highscoreaktiv);
    click_frame(225, 200);  // on the edge
    EXPECT_TRUE(highscoreaktiv);
    click_frame(230, 180);
    EXPECT_FALSE(highscoreaktiv);
    EXPECT_TRUE(menueaktiv);
}

TEST_F(MenuScreens, QuitSavesTheTableAndEndsTheProgram) {
    // Entries count from 1, so the third name and the third score in the saved file change. The
    // trailing space is kept.
    highscorename(3) = "CHANGED ";
    highscorepunkte(3) = 555;
    EXPECT_EQ(click_frame(160, 215), FRAME_QUIT);
    EXPECT_EQ(read_file(highscore_file()),
              "MORVANDEL\nMORVANDEL\nCHANGED \nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\n"
              "700\n600\n555\n400\n300\n200\n100\n");
}

TEST_F(MenuScreens, PointerWalksOntoStartsEdgeInStepsOfFiveAndActsOneStepInside) {
    // From (160, 120) up without fire: fourteen frames to y = 50, Start's lower edge.
    push_input(SDLK_UP, true);
    // 14 steps of 5 lead from 120 to 50, which is still outside because Start needs y < 50.
    run_frames(14);
    EXPECT_EQ(ypos, 50);
    EXPECT_TRUE(menueaktiv);
    // Up is released first so that the pointer stays on the edge in the frame that fires.
    push_input(SDLK_UP, false);
    push_input(SDLK_SPACE, true);
    frame();
    EXPECT_TRUE(menueaktiv) << "fire on the edge does nothing";
    // Fire is still held from before. The pointer goes from 50 to 45, inside the box, and the rest
    // of the way to 40 belongs to the game step.
    push_input(SDLK_UP, true);
    frame();
    // One step inside Start acts, and the game step of that same frame already flies the
    // ship on up, to the top of the field.
    EXPECT_EQ(ypos, 40);
    EXPECT_FALSE(any_screen()) << "one step inside, Start acts in the same frame";
}

TEST_F(MenuScreens, TheFirstMenuFrameDrawsTheTitleTwoPixelsUpAndThePointerOnTop) {
    stand_in(bmptitel[1], 10, 10, 255, 0, 0);
    stand_in(bmpmaus, 4, 4, 0, 255, 0);
    xpos = 300;
    ypos = 230;
    // White would remain wherever the menu fails to clear the screen before it draws.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    menuezeichnen();
    EXPECT_EQ(pixel_at(screen, 5, 7).r, 255);  // rows -2..7 of the title
    EXPECT_EQ(pixel_at(screen, 5, 8).r, 0);    // black below it
    EXPECT_EQ(pixel_at(screen, 5, 8).g, 0);
    // The 4 by 4 pointer starts at (300, 230), far from the title. Green without red rules out
    // leftover white.
    EXPECT_EQ(pixel_at(screen, 301, 231).g, 255);
    EXPECT_EQ(pixel_at(screen, 301, 231).r, 0);
    EXPECT_EQ(pixel_at(screen, 319, 239).r, 0);  // the white is gone
}
