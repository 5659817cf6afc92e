#include <gtest/gtest.h>

#include <string>

#include "game/assets.h"
#include "game/endscreens.h"
#include "game/frame.h"
#include "game/highscore.h"
#include "game/menu.h"
#include "game/text.h"
#include "game/state.h"
#include "support/scenario.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

namespace {

// A game just lost: the life check has raised the game-over screen.
class EndScreens : public ScreenTest {
protected:
    void lose_with(int score) {
        menueaktiv = false;
        punkte = score;
        gameoveraktiv = true;
    }
    std::string entered() {
        std::string name;
        for (int z : {eingabez1, eingabez2, eingabez3, eingabez4, eingabez5, eingabez6,
                      eingabez7, eingabez8})
            name += hsname[z];
        return name;
    }
};

}  // namespace

TEST(Qualification, AScoreMustBeatAtLeastOnePlace) {
    hp1 = 700, hp2 = 600, hp3 = 500, hp4 = 400, hp5 = 300, hp6 = 200, hp7 = 100;
    struct Case { int score; bool qualifies; } cases[] = {
        {100, false}, {101, true}, {110, true}, {0, false}, {5000, true},
    };
    for (const Case& c : cases) {
        punkte = c.score;
        EXPECT_EQ(highscorewuerdig(), c.qualifies) << c.score;
    }
    // Not sorted: any lower place counts.
    hp2 = 50;
    punkte = 60;
    EXPECT_TRUE(highscorewuerdig());
}

TEST_F(EndScreens, GameOverShows249FramesThenTheMenuOrTheNameEntry) {
    struct Case { int score; bool entry; } cases[] = {{100, false}, {0, false}, {101, true}};
    for (const Case& c : cases) {
        back_to_menu();
        lose_with(c.score);
        run_frames(GAMEOVER_FRAMES - 1);
        EXPECT_TRUE(gameoveraktiv) << c.score;
        EXPECT_EQ(gameoverindex, GAMEOVER_FRAMES - 1);
        frame();  // the 249th
        if (c.entry) {
            EXPECT_TRUE(eingabeaktiv) << c.score;
            EXPECT_FALSE(gameoveraktiv);
            EXPECT_FALSE(menueaktiv);
            EXPECT_EQ(gameoverindex, 0);
            EXPECT_EQ(punkte, c.score) << "the score stays for the name entry";
            eingabeaktiv = false;
            continue;
        }
        EXPECT_TRUE(gameoveraktiv) << c.score;
        frame();  // the 250th: reset and menu
        EXPECT_FALSE(gameoveraktiv) << c.score;
        EXPECT_TRUE(menueaktiv);
        EXPECT_FALSE(eingabeaktiv);
        EXPECT_EQ(gameoverindex, 0);
    }
}

TEST_F(EndScreens, EscapeOnGameOverKeepsItsCount) {
    lose_with(50);
    run_frames(100);
    push_input(SDLK_ESCAPE, true);
    push_input(SDLK_ESCAPE, false);
    frame();
    EXPECT_TRUE(menueaktiv);
    EXPECT_FALSE(gameoveraktiv);
    EXPECT_EQ(gameoverindex, 100);
}

TEST_F(EndScreens, GameOverWithdrawsAShopStopOpenedInTheLosingStep) {
    // The game step opened a shop stop and then found the lives used up.
    lose_with(50);
    shopaktiv = true;
    frame();
    EXPECT_FALSE(shopaktiv);
    EXPECT_EQ(gameoverindex, 1);
    run_frames(GAMEOVER_FRAMES);
    ASSERT_TRUE(menueaktiv);
    EXPECT_FALSE(shopaktiv);
    EXPECT_EQ(level, 1) << "no shop Exit raised the level";
    // The menu works: Start acts.
    click_frame(160, 40);
    EXPECT_FALSE(any_screen());
}

TEST_F(EndScreens, ANameSpelledWithTheArrowsIsInsertedSavedAndTheMenuReturns) {
    lose_with(650);
    run_frames(GAMEOVER_FRAMES);
    ASSERT_TRUE(eingabeaktiv);
    frame();
    EXPECT_EQ(eingabeindex, 1);
    EXPECT_EQ(entered(), "AAAAAAAA");

    // Position 1 up from "A": "$", then "?".
    click_frame(80, 90);
    EXPECT_EQ(entered(), "$AAAAAAA");
    click_frame(80, 90);
    EXPECT_EQ(entered(), "?AAAAAAA");
    // Down from "?" twice: "$", then round to "A", then "B".
    for (int i = 0; i < 3; ++i) click_frame(80, 150);
    EXPECT_EQ(entered(), "BAAAAAAA");
    // Column and row borders change nothing.
    const double borders[][2] = {{100, 90}, {75, 90}, {275, 90}, {80, 77}, {80, 103},
                                 {80, 137}, {80, 162}, {80, 120}};
    for (const auto& b : borders) {
        click_frame(b[0], b[1]);
        EXPECT_EQ(entered(), "BAAAAAAA") << b[0] << "," << b[1];
    }
    // x = 105 is position 2; position 8 runs 250 < x < 275.
    click_frame(105, 150);
    EXPECT_EQ(entered(), "BBAAAAAA");
    // Position 3 down 26 times: the space; position 8 up once: "$".
    for (int i = 0; i < 26; ++i) click_frame(130, 150);
    click_frame(270, 80);
    EXPECT_EQ(entered(), "BB AAAA$");
    EXPECT_TRUE(eingabeaktiv);

    click_frame(230, 180);  // OK
    EXPECT_FALSE(eingabeaktiv);
    EXPECT_TRUE(menueaktiv);
    EXPECT_EQ(eingabeindex, 0);
    EXPECT_EQ(eingabeindexcounter, 0);
    EXPECT_EQ(neuername, "BB AAAA$");
    EXPECT_EQ(hn2, "BB AAAA$");
    EXPECT_EQ(hp2, 650);
    EXPECT_EQ(hn3, "MORVANDEL");
    EXPECT_EQ(hp3, 600);
    EXPECT_EQ(read_file(highscore_file()),
              "MORVANDEL\nBB AAAA$\nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\n"
              "700\n650\n600\n500\n400\n300\n200\n");
    // The letters stay for the next name entry.
    EXPECT_EQ(entered(), "BB AAAA$");
}

TEST_F(EndScreens, HeldFireRunsThroughTheWholeAlphabetAndWrapsBothWays) {
    menueaktiv = false;
    eingabeaktiv = true;
    xpos = 180;  // position 5
    ypos = 150;  // down arrows
    feuer = true;
    for (int i = 1; i <= 64; ++i) {
        eingabesteuerung();
        ASSERT_EQ(eingabez5, i % 32);
    }
    ypos = 80;  // up arrows
    for (int i = 1; i <= 64; ++i) {
        eingabesteuerung();
        ASSERT_EQ(eingabez5, (64 - i) % 32);
    }
    EXPECT_TRUE(eingabeaktiv);
}

TEST_F(EndScreens, EscapeLeavesTheNameEntryInFrontUntilItsOk) {
    lose_with(5000);
    run_frames(GAMEOVER_FRAMES);
    ASSERT_TRUE(eingabeaktiv);
    push_input(SDLK_ESCAPE, true);
    push_input(SDLK_ESCAPE, false);
    frame();
    EXPECT_TRUE(eingabeaktiv);
    EXPECT_FALSE(menueaktiv);
    click_frame(260, 200);
    EXPECT_TRUE(menueaktiv);
    EXPECT_EQ(hp1, 5000);
}

TEST_F(EndScreens, NameEntryPointerImageSitsTenLeftAndSevenAbove) {
    menueaktiv = false;
    eingabeaktiv = true;
    stand_in(bmpmaus, 3, 3, 0, 255, 0);
    xpos = 80;
    ypos = 90;
    eingabezeichnen();
    EXPECT_EQ(pixel_at(screen, 70, 83).g, 255);
    EXPECT_EQ(pixel_at(screen, 69, 83).g, 0);
    EXPECT_EQ(pixel_at(screen, 70, 82).g, 0);
    // And fire there steps the first letter back.
    feuer = true;
    eingabesteuerung();
    EXPECT_EQ(eingabez1, 31);
}

TEST_F(EndScreens, HighscoreScreenReturnsThroughItsOkAndLeavesTheShopTextAlone) {
    click_frame(160, 100);
    ASSERT_TRUE(highscoreaktiv);
    shoptext << "Select Item!";
    hn4 = "";  // an empty name draws nothing, a zero score "0"
    hp4 = 0;
    run_frames(12);
    EXPECT_EQ(highscoreindexcounter, 13 % 10);
    EXPECT_EQ(shoptext.str(), "Select Item!");
    const double edges[][2] = {{225, 200}, {300, 200}, {260, 175}, {260, 225}};
    for (const auto& e : edges) {
        click_frame(e[0], e[1]);
        EXPECT_TRUE(highscoreaktiv) << e[0] << "," << e[1];
    }
    click_frame(295, 220);
    EXPECT_FALSE(highscoreaktiv);
    EXPECT_TRUE(menueaktiv);
}

// A table file may hold a name line of any length. Drawn whole, a name of millions of
// characters overflowed the stack inside the font renderer; it is drawn cut off, and
// what shows is what the first TEXT_MAX characters show.
TEST_F(EndScreens, AHugeNameFromADamagedFileIsDrawnCutOffWithoutCrashing) {
    back_to_menu();
    menueaktiv = false;
    highscoreaktiv = true;
    auto draw = [](const std::string& name) {
        hn1 = name;
        highscoreindexcounter = 0;  // the same skull frame each time
        EXPECT_EQ(frame(), FRAME_NEXT);
        SDL_LockSurface(screen);
        const std::string pixels(static_cast<const char*>(screen->pixels),
                                 static_cast<size_t>(screen->pitch) * screen->h);
        SDL_UnlockSurface(screen);
        return pixels;
    };
    const std::string cut = draw(std::string(TEXT_MAX, 'W'));
    const std::string huge = draw(std::string(10 << 20, 'W'));
    EXPECT_TRUE(huge == cut) << "the huge name is drawn like its first characters";
    EXPECT_FALSE(draw("SHORT") == cut);
    // The game's own longest text, the scrolling credits line, is never cut.
    EXPECT_LT(std::string(MUSIKNACHWEIS).size(), TEXT_MAX);
}
