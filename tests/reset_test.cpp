/*
 * Checks allesneu, which turns the global state of a finished game into that of a new one.
 * play_a_long_game first moves the values away from their start, so that a value allesneu does not
 * touch shows up. The tests then sort the state into what returns to its start and what outlasts
 * the reset. The background is checked through image files that LevelBackgrounds provides and can
 * tell apart by level.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/drones.h"
#include "actors/effects.h"
#include "actors/eggs.h"
#include "actors/enemyshots.h"
#include "actors/frankenstein.h"
#include "actors/meteors.h"
#include "actors/mine.h"
#include "actors/playershots.h"
#include "actors/skull.h"
#include "actors/wall.h"
#include "actors/waves.h"
#include "game/assets.h"
#include "game/reset.h"
#include "game/startup.h"
#include "game/state.h"
#include "support/play_media.h"
#include "support/sdl_fixture.h"

namespace {

// Every pool's active flags with its size.
const std::pair<bool*, int> POOLS[] = {
    {meteoraktiv, METEOR_SLOTS},          {partikelaktiv, PARTIKEL_SLOTS},
    {mauergegneraktiv, MAUER_SLOTS},      {cashaktiv, CASH_SLOTS},
    {drachenschussaktiv, DRACHENSCHUSS_SLOTS}, {schussaktiv, SCHUSS_SLOTS},
    {explosionaktiv, EXPLOSION_SLOTS},    {schaedelaugenwurmaktiv, AUGENWURM_SLOTS},
    {minenschussaktiv, MINENSCHUSS_SLOTS}, {killereiaktiv, KILLEREI_SLOTS},
    {gegneraktiv, GEGNER_SLOTS},          {gegner2aktiv, GEGNER2_SLOTS},
    {gegnerschussaktiv3, GEGNERSCHUSS_SLOTS}, {gegnerschussaktiv, GEGNERSCHUSS_SLOTS},
    {drachenaktiv, DRACHEN_SLOTS},
};

// A game in its late course: everything present, every value away from its start.
void play_a_long_game() {
    punkte = 98765;
    level = 26;
    leben = 9;
    geldbeutel = 4321;
    schussenergie = 37.5f;
    schildlevel = 4.0f;
    schusslevel = 6.0f;
    levelindexcounter = 1777;
    schild = 12.5f;
    xpos = 17;
    ypos = 33;
    // The lists here hold pointers because the loops write to the globals; a list of plain values
    // would change only copies.
    for (bool* flag : {&frankenaktiv, &dragonaktiv, &schaedelaktiv, &schaedelaugeaktiv,
                       &kristallaktiv, &mineaktiv, &poweraktiv})
        *flag = true;
    // The first six go back to 0 in allesneu. The last three are pacing counters that it leaves at
    // 42.
    for (int* clock : {&frankenindex, &dragonindex, &schaedelindex, &kristallindex, &mineindex,
                       &mineindexcounter, &frankenindexcounter, &meteorcashcounter,
                       &minenschusscounter})
        *clock = 42;
    // Filling whole pools makes a reset that misses even one slot, such as the last, fail the
    // test.
    for (const auto& pool : POOLS)
        for (int i = 0; i < pool.second; ++i) pool.first[i] = true;
    meteorx[3] = 77.0f;
    gegnerschild[2] = 8;
    cashwert[9] = 50;
    gewonnen = true;
    menueaktiv = true;
}

}  // namespace

class NewGame : public SdlTest {};

TEST_F(NewGame, StartsFromLevelOneWithNothingLeftOfTheLastGame) {
    // Has to exist before load_image, which reads one of its files below.
    LevelBackgrounds files;
    play_a_long_game();
    // Level 26's picture is loaded so that finding level 1's afterwards proves the exchange.
    bmpbackground = load_image("data/bild26.jpg");
    allesneu();

    EXPECT_EQ(punkte, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(leben, 5);
    EXPECT_EQ(geldbeutel, 0);  // the first game of a run starts with 500, a later one with 0
    EXPECT_EQ(schussenergie, 1000.0f);
    EXPECT_EQ(schildlevel, 1.0f);
    EXPECT_EQ(schusslevel, 1.0f);
    EXPECT_EQ(levelindexcounter, 0);
    EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 1);

    for (bool flag : {frankenaktiv, dragonaktiv, schaedelaktiv, schaedelaugeaktiv, kristallaktiv,
                      mineaktiv, poweraktiv})
        EXPECT_FALSE(flag);
    for (int clock : {frankenindex, dragonindex, schaedelindex, kristallindex, mineindex,
                      mineindexcounter})
        EXPECT_EQ(clock, 0);
    for (const auto& pool : POOLS)
        for (int i = 0; i < pool.second; ++i) EXPECT_FALSE(pool.first[i]) << i;
}

TEST_F(NewGame, LeavesWhatLastsFromGameToGame) {
    play_a_long_game();
    allesneu();
    // The shield of the last fight, the pointer's place, the screen flags and the pacing
    // counters stay; slot contents wait for the next spawn.
    EXPECT_EQ(schild, 12.5f);
    EXPECT_EQ(xpos, 17);
    EXPECT_EQ(ypos, 33);
    // allesneu does not choose the screen: gewonnen and menueaktiv stay as they were, so switching
    // screens is left to its caller.
    EXPECT_TRUE(gewonnen);
    EXPECT_TRUE(menueaktiv);
    EXPECT_EQ(frankenindexcounter, 42);
    EXPECT_EQ(meteorcashcounter, 42);
    EXPECT_EQ(minenschusscounter, 42);
    EXPECT_EQ(meteorx[3], 77.0f);
    EXPECT_EQ(gegnerschild[2], 8);
    EXPECT_EQ(cashwert[9], 50);
}

TEST_F(NewGame, ReloadsLevelOnesBackgroundEvenWhenItIsShown) {
    LevelBackgrounds files;
    bmpbackground = load_image("data/bild1.jpg");
    allesneu();
    // This alone cannot tell a reload from a kept picture, since level 1 was shown before as well.
    // The second call does: with the file gone, a kept picture would leave bmpbackground set, but
    // it comes back null.
    EXPECT_EQ(LevelBackgrounds::level_of(bmpbackground), 1);
    // Without the file the game goes on with no background.
    std::remove("data/bild1.jpg");
    allesneu();
    EXPECT_EQ(bmpbackground, nullptr);
}
