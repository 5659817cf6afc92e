/*
 * Checks the shop screen: selecting an item, buying it with OK, leaving through Exit, and how the
 * shop runs under the menu. A click on an item stores its number in itemnr and its price text in
 * shoptext; a later click on OK reads itemnr, charges geldbeutel and clears the selection. Most
 * tests call shopblock directly through click, while those about the menu and the hand-over to the
 * game run the whole frame function.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/assets.h"
#include "game/frame.h"
#include "game/shop.h"
#include "game/state.h"
#include "support/scenario.h"
#include "support/sdl_fixture.h"

namespace {

// A shop stop as the level script opens it: the game is frozen under the shop.
class Shop : public ScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first so that the two screen flags below have the last word.
        ScreenTest::SetUp();
        menueaktiv = false;
        shopaktiv = true;
    }
    // One shop frame with fire held at (x, y).
    void click(double x, double y) {
        // Setting the position directly skips the pointer's travel. Fire is let go afterwards, so
        // a later bare shopblock call is not a click.
        xpos = x;
        ypos = y;
        feuer = true;
        shopblock();
        feuer = false;
    }
};

const double OK[2] = {200, 200};

}  // namespace

// Prices are checked at the exact sum and one below it. Items 1 and 3 cost 250 times the current
// level: shot level 8 costs 2000, and shield level 30 costs 7500, leaving 100000 - 7500 = 92500.
// OK clears the selection whether the purchase succeeds or is refused.
TEST_F(Shop, PurchasesAndRefusals) {
    struct Case {
        int item, cash;
        float shot, shield;
        // after OK:
        int cash_after, lives_after;
        float shot_after, shield_after, energy_after;
    } cases[] = {
        {1, 250, 1, 1, 0, 5, 2, 1, 1000},
        {1, 249, 1, 1, 249, 5, 1, 1, 1000},
        {1, 2000, 8, 1, 0, 5, 9, 1, 1000},
        {1, 1999, 8, 1, 1999, 5, 8, 1, 1000},
        {2, 5000, 1, 1, 0, 6, 1, 1, 1000},
        {2, 4999, 1, 1, 4999, 5, 1, 1, 1000},
        {3, 1250, 1, 5, 0, 5, 1, 6, 1000},
        {3, 1249, 1, 5, 1249, 5, 1, 5, 1000},
        {3, 100000, 1, 30, 92500, 5, 1, 31, 1000},  // no shield maximum
        {4, 1000, 1, 1, 0, 5, 1, 1, 3000},
        {4, 999, 1, 1, 999, 5, 1, 1, 1000},
        {5, 2000, 1, 1, 0, 5, 1, 1, 6000},
        {5, 1999, 1, 1, 1999, 5, 1, 1, 1000},
        {6, 3500, 1, 1, 0, 5, 1, 1, 11000},
        {6, 3499, 1, 1, 3499, 5, 1, 1, 1000},
        {0, 9999, 1, 1, 9999, 5, 1, 1, 1000},
    };
    for (const Case& c : cases) {
        itemnr = c.item;
        geldbeutel = c.cash;
        schusslevel = c.shot;
        schildlevel = c.shield;
        leben = 5;
        schussenergie = 1000;
        click(OK[0], OK[1]);
        const std::string what = "item " + std::to_string(c.item) + " cash " +
                                 std::to_string(c.cash);
        EXPECT_EQ(geldbeutel, c.cash_after) << what;
        EXPECT_EQ(leben, c.lives_after) << what;
        EXPECT_EQ(schusslevel, c.shot_after) << what;
        EXPECT_EQ(schildlevel, c.shield_after) << what;
        EXPECT_EQ(schussenergie, c.energy_after) << what;
        EXPECT_EQ(itemnr, 0) << what;
        EXPECT_EQ(shoptext.str(), "Select Item!") << what;
        EXPECT_TRUE(shopaktiv);
    }
}

TEST_F(Shop, SelectingAnItemShowsItsPrice) {
    struct Case {
        double x, y;
        float shot, shield;
        int item;
        const char* text;
    } cases[] = {
        {30, 110, 1, 1, 1, "Powershot Upgrade C=250!"},
        {30, 110, 8, 1, 1, "Powershot Upgrade C=2000!"},
        {30, 110, 9, 1, 0, "Powershoot is at maximum! Select Item!"},
        {70, 110, 1, 1, 2, "Extralife C=5000!"},
        {110, 110, 1, 5, 3, "Shield Upgrade C=1250!"},
        {110, 110, 1, 4000.5f, 3, "Shield Upgrade C=1.00012e+06!"},
        {30, 150, 1, 1, 4, "Energy 2000 C=1000!"},
        {70, 150, 1, 1, 5, "Energy 5000 C=2000!"},
        {110, 150, 1, 1, 6, "Energy 10000 C=3500!"},
    };
    for (const Case& c : cases) {
        // 77 is no item, so the click itself must have written the expected number, including the
        // 0 for a shot level already at its maximum of 9.
        itemnr = 77;
        schusslevel = c.shot;
        schildlevel = c.shield;
        click(c.x, c.y);
        EXPECT_EQ(itemnr, c.item) << c.text;
        // The price goes through default stream formatting with six significant digits: 250 x
        // 4000.5 = 1000125 appears as 1.00012e+06.
        EXPECT_EQ(shoptext.str(), c.text);
    }
}

TEST_F(Shop, EdgesBelongToNoZone) {
    const double edges[][2] = {{10, 110}, {50, 110},  {90, 110},  {130, 110}, {30, 90},
                               {30, 130}, {30, 170},  {185, 200}, {245, 200}, {305, 200},
                               {200, 190}, {200, 220}, {270, 190}, {270, 220}};
    for (const auto& e : edges) {
        // Item 4 is selected and affordable, so a point wrongly counted as OK would change
        // geldbeutel, and one counted as Exit would close the shop. Neighbouring zones share
        // edges, such as x 50 between two items and x 245 between OK and Exit, and neither owns
        // them.
        itemnr = 4;
        shoptext.str("");
        geldbeutel = 5000;
        click(e[0], e[1]);
        EXPECT_EQ(itemnr, 4) << e[0] << "," << e[1];
        EXPECT_EQ(shoptext.str(), "") << e[0] << "," << e[1];
        EXPECT_EQ(geldbeutel, 5000);
        EXPECT_TRUE(shopaktiv) << e[0] << "," << e[1];
        EXPECT_EQ(level, 1);
    }
}

TEST_F(Shop, FireHeldOnOkBuysOnce) {
    itemnr = 4;
    geldbeutel = 5000;
    // The first click buys and sets itemnr to 0, so the other four find nothing selected: 5000 -
    // 1000 = 4000.
    for (int i = 0; i < 5; ++i) click(OK[0], OK[1]);
    EXPECT_EQ(geldbeutel, 4000);
    EXPECT_EQ(schussenergie, 3000);
}

TEST_F(Shop, ASelectionSurvivesExitAndIsBoughtAtTheNextStop) {
    geldbeutel = 3000;
    click(70, 150);  // energy 5000
    click(270, 200);  // Exit
    EXPECT_FALSE(shopaktiv);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(itemnr, 5);
    // Opens the next stop by hand. itemnr is still 5, so OK buys without a new selection: 3000 -
    // 2000 = 1000 cash and 1000 + 5000 = 6000 energy.
    shopaktiv = true;
    click(OK[0], OK[1]);
    EXPECT_EQ(geldbeutel, 1000);
    EXPECT_EQ(schussenergie, 6000);
}

TEST_F(Shop, AnimationsRunOnlyInShopFramesAndWrap) {
    // 31 frames take the 15-step animation past its wrap twice and the 10-step one three times.
    for (int i = 1; i <= 31; ++i) {
        shopblock();
        ASSERT_EQ(shopindex, i % 15);
        ASSERT_EQ(shopindexkugeln, i % 10);
    }
}

TEST_F(Shop, EscapeLeavesTheShopRunningUnderAMenuWhoseButtonsWaitForExit) {
    // First stop of the run: the empty message line draws nothing.
    frame();
    EXPECT_EQ(shoptext.str(), "");
    push_input(SDLK_ESCAPE, true);
    push_input(SDLK_ESCAPE, false);
    frame();
    EXPECT_TRUE(menueaktiv);
    EXPECT_TRUE(shopaktiv);
    // Start does nothing while the shop stop is open.
    click_frame(160, 40);
    EXPECT_TRUE(menueaktiv);
    // The pointer moves twice a frame: once in the menu, once in the shop.
    push_input(SDLK_LEFT, true);
    xpos = 200;
    ypos = 200;
    frame();
    push_input(SDLK_LEFT, false);
    drain_events();
    // Two steps of 5 in one frame: 200 - 10 = 190.
    EXPECT_EQ(xpos, 190);
    // Exit works unseen and frees the menu.
    click_frame(270, 200);
    EXPECT_FALSE(shopaktiv);
    EXPECT_EQ(level, 2);
    click_frame(160, 40);
    EXPECT_FALSE(any_screen());
}

TEST_F(Shop, ExitHandsOverToTheGameInTheSameFrame) {
    click_frame(270, 200);
    EXPECT_FALSE(any_screen());
    EXPECT_EQ(level, 2);
}

TEST_F(Shop, DrawsTheCashIconAndThePointer) {
    // Every animation frame gets the same red picture, so the test does not depend on which one is
    // drawn.
    for (SDL_Surface*& frame_image : bmpcash) stand_in(frame_image, 5, 5, 255, 0, 0);
    stand_in(bmpmaus, 3, 3, 0, 255, 0);
    xpos = 300;
    ypos = 230;
    // An empty message draws nothing, so a text is needed for the message line to take part.
    shoptext << "Select Item!";
    shopblock();
    EXPECT_EQ(pixel_at(screen, 12, 22).r, 255);
    EXPECT_EQ(pixel_at(screen, 301, 231).g, 255);
    // After the frame no rendered message is held and the cash text is empty, so the next frame
    // does not append to an old amount.
    EXPECT_EQ(ttfshoptext, nullptr);
    EXPECT_EQ(strgeldbeutel.str(), "");
}
