#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SDL_ttf.h"

#include "actors/meteors.h"
#include "game/assets.h"
#include "game/gamestep.h"
#include "game/state.h"
#include "game/world.h"
#include "support/play_media.h"
#include "support/sdl_fixture.h"

namespace {

void free_texts() {
    for (SDL_Surface** t :
         {&ttfpunkte, &ttfcash, &ttfschild, &ttflevel, &ttfschusslevel, &ttfleben}) {
        SDL_FreeSurface(*t);
        *t = nullptr;
    }
}

// True when a rendered text is exactly the given text in the heads-up font and colour.
::testing::AssertionResult shows(SDL_Surface* text, const std::string& expected) {
    if (text == nullptr) return ::testing::AssertionFailure() << "no surface";
    SDL_Surface* want = TTF_RenderText_Solid(font, expected.c_str(), textColor);
    bool same = want->w == text->w && want->h == text->h &&
                want->format->BytesPerPixel == text->format->BytesPerPixel;
    for (int y = 0; same && y < want->h; ++y)
        same = std::memcmp(static_cast<Uint8*>(want->pixels) + y * want->pitch,
                           static_cast<Uint8*>(text->pixels) + y * text->pitch,
                           want->w * want->format->BytesPerPixel) == 0;
    const int w = want->w;
    SDL_FreeSurface(want);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "text is " << text->w << " wide, \"" << expected << "\" would be " << w;
}

class GameStep : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        ASSERT_TRUE(open_game_fonts());
        level = 1;
        leben = 5;
        // Far from any release or level end.
        levelindexcounter = 300;
    }
    void TearDown() override {
        free_texts();
        SdlTest::TearDown();
    }
    // One game step, its texts dropped as the drawing would.
    void step() {
        berechnungen();
        free_texts();
    }
};

}  // namespace

TEST(LifeCheck, ShieldBelowZeroCostsOneLifeAndRefills) {
    struct Case {
        float shield;
        int lives;
        float to_shield;
        int to_lives;
        bool over;
    } cases[] = {
        {0.0f, 3, 0.0f, 3, false},      // exactly 0 is still alive
        {-0.1f, 3, 100.0f, 2, false},
        {-250.0f, 3, 100.0f, 2, false},  // one life however deep
        {-0.1f, 0, 100.0f, -1, true},    // the last one: game over in the same call
        {50.0f, 0, 50.0f, 0, false},
        {50.0f, -1, 50.0f, -1, true},    // a count already below 0 raises it too
    };
    for (const Case& c : cases) {
        schild = c.shield;
        leben = c.lives;
        gameoveraktiv = false;
        berechneschiffstatus();
        EXPECT_EQ(schild, c.to_shield) << c.shield << " with " << c.lives;
        EXPECT_EQ(leben, c.to_lives) << c.shield << " with " << c.lives;
        EXPECT_EQ(gameoveraktiv, c.over) << c.shield << " with " << c.lives;
    }
}

TEST(ShipAnimation, RunsZeroToNineAndTheClockTicksEveryCall) {
    schiffindex = 0;
    levelindexcounter = 7;
    for (int i = 1; i <= 10; ++i) {
        berechneindexe();
        EXPECT_EQ(schiffindex, i % 10);
        EXPECT_EQ(levelindexcounter, 7 + i);
    }
}

TEST_F(GameStep, ShipMovesInFivesWithinItsBounds) {
    struct Case {
        bool up, down, right, left;
        double x, y, to_x, to_y;
    } cases[] = {
        {true, false, false, false, 160, 45, 160, 40},
        {true, false, false, false, 160, 40, 160, 40},    // stops below the heads-up band
        {true, false, false, false, 160, 44.9, 160, 44.9},
        {true, false, false, false, 160, 10, 160, 10},    // left in the band after a menu visit
        {false, true, false, false, 160, 10, 160, 15},    // down still works there
        {false, true, false, false, 160, 230, 160, 235},
        {false, true, false, false, 160, 235, 160, 235},
        {false, false, true, false, 300, 120, 305, 120},
        {false, false, true, false, 305, 120, 305, 120},
        {false, false, false, true, 5, 120, 0, 120},
        {false, false, false, true, 0, 120, 0, 120},
        {true, true, false, false, 160, 120, 160, 120},   // up then down
        {true, true, false, false, 160, 40, 160, 45},     // up stopped, down not
        {false, false, true, true, 305, 120, 300, 120},   // right stopped, left not
    };
    for (const Case& c : cases) {
        hoch = c.up;
        runter = c.down;
        rechts = c.right;
        links = c.left;
        xpos = c.x;
        ypos = c.y;
        step();
        EXPECT_EQ(xpos, c.to_x) << "from " << c.x << "," << c.y;
        EXPECT_EQ(ypos, c.to_y) << "from " << c.x << "," << c.y;
    }
}

TEST_F(GameStep, HeadsUpTextsShowThisFramesValuesInStreamFormat) {
    struct Case {
        int score, cash;
        float shield;
        int lvl;
        float shot;
        int lives;
        const char *score_text, *cash_text, *shield_text, *level_text, *shot_text, *lives_text;
    } cases[] = {
        {0, 500, 100.0f, 1, 1.0f, 5, "Punkte: 0", "Cash: 500", "Shield: 100", "Level: 1",
         "PwSht: 1", "Extlife: 5"},
        {1234567, 0, 100.0f - 5.0f / 3.0f, 12, 2.0f, 3, "Punkte: 1234567", "Cash: 0",
         "Shield: 98.3333", "Level: 12", "PwSht: 2", "Extlife: 3"},
        {-20, -5, 0.5f, 26, 1.5f, 0, "Punkte: -20", "Cash: -5", "Shield: 0.5", "Level: 26",
         "PwSht: 1.5", "Extlife: 0"},
        // Six significant digits, exponent from 10^6 on.
        {7, 7, 1234567.0f, 7, 0.0001f, 7, "Punkte: 7", "Cash: 7", "Shield: 1.23457e+06",
         "Level: 7", "PwSht: 0.0001", "Extlife: 7"},
        // Negative floats keep sign and fraction (a shield hit after the life check shows so).
        {1, 1, 100.0f, 1, -0.25f, 1, "Punkte: 1", "Cash: 1", "Shield: 100", "Level: 1",
         "PwSht: -0.25", "Extlife: 1"},
        // The life check runs before the texts: the lost life shows in the same frame.
        {0, 0, -1.0f, 3, 1.0f, 0, "Punkte: 0", "Cash: 0", "Shield: 100", "Level: 3",
         "PwSht: 1", "Extlife: -1"},
    };
    for (const Case& c : cases) {
        // The ship far from the meteors the script keeps sending, so no hit changes a value.
        xpos = 0;
        ypos = 200;
        for (bool& m : meteoraktiv) m = false;
        punkte = c.score;
        geldbeutel = c.cash;
        schild = c.shield;
        level = c.lvl;
        schusslevel = c.shot;
        leben = c.lives;
        berechnungen();
        EXPECT_TRUE(shows(ttfpunkte, c.score_text));
        EXPECT_TRUE(shows(ttfcash, c.cash_text));
        EXPECT_TRUE(shows(ttfschild, c.shield_text));
        EXPECT_TRUE(shows(ttflevel, c.level_text));
        EXPECT_TRUE(shows(ttfschusslevel, c.shot_text));
        EXPECT_TRUE(shows(ttfleben, c.lives_text));
        // Each frame's text starts afresh.
        for (std::stringstream* s :
             {&strpunkte, &strcash, &strschild, &strlevel, &strschusslevel, &strleben})
            EXPECT_EQ(s->str(), "");
        free_texts();
    }
}

TEST_F(GameStep, TheScriptSeesTheClockBeforeItTicks) {
    // Level 1 ends when the script sees 1000; the clock then ticks level 2 to 1.
    levelindexcounter = 999;
    step();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(levelindexcounter, 1000);
    step();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(levelindexcounter, 1);
}

TEST_F(GameStep, LosingTheLastLiveRaisesGameOverAndTheWorldIsStillDrawn) {
    leben = 0;
    schild = -0.1f;
    berechnungen();
    EXPECT_TRUE(gameoveraktiv);
    EXPECT_EQ(leben, -1);
    EXPECT_NE(ttfleben, nullptr);
    weltzeichnen();
    EXPECT_EQ(ttfleben, nullptr);  // the drawing freed the frame's texts
}
