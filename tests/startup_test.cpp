/*
 * Checks the state that start-up leaves behind (window, caption, hidden cursor, name-entry
 * letters) and then how images are loaded and drawn. The drawing test paints a white square onto a
 * black screen and reads single pixels back. Its helpers take the pixel format from the global
 * screen, so the window must be open before they run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/startup.h"
#include "game/state.h"
#include "support/sdl_fixture.h"

class StartUpTest : public SdlTest {};

TEST_F(StartUpTest, InitOpensTheSixteenBitWindowWithItsCaption) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 320);
    EXPECT_EQ(screen->h, 240);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "DURERADURi orbalune");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(StartUpTest, InitFillsTheNameEntryAlphabet) {
    const std::string expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZ -_!?$";
    for (int i = 0; i < 32; ++i) EXPECT_EQ(hsname[i], expected.substr(i, 1)) << i;
}

TEST_F(StartUpTest, LoadImageOfAMissingFileIsNull) {
    EXPECT_EQ(load_image("data/no-such-image.png"), nullptr);
}

namespace {

// Uses the screen's own colour masks, so a blit needs no format conversion. The caller frees the
// surface.
SDL_Surface* solid_square(int size, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, size, size, 16, screen->format->Rmask,
                                          screen->format->Gmask, screen->format->Bmask, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// The threshold leaves room for the low colour bits a 16-bit pixel cannot hold.
bool is_white(SDL_Color c) { return c.r > 240 && c.g > 240 && c.b > 240; }

}  // namespace

TEST_F(StartUpTest, ApplySurfaceDrawsOnlyWhatLiesOnTheScreen) {
    SDL_Surface* white = solid_square(10, 255, 255, 255);
    struct Case {
        int x, y;
        int on_x, on_y;    // a pixel that must be white
        int off_x, off_y;  // a pixel that must stay black
    } cases[] = {
        {-5, -5, 4, 4, 5, 5},          // top-left corner cut off
        {315, 235, 319, 239, 314, 234},  // bottom-right corner cut off
        {100, 50, 100, 50, 110, 60},    // wholly on screen
    };
    for (const Case& c : cases) {
        // Wipes the previous case's square, so white found here comes from this draw alone.
        SDL_FillRect(screen, nullptr, 0);
        apply_surface(c.x, c.y, white, screen);
        EXPECT_TRUE(is_white(pixel_at(screen, c.on_x, c.on_y))) << c.x << "," << c.y;
        EXPECT_FALSE(is_white(pixel_at(screen, c.off_x, c.off_y))) << c.x << "," << c.y;
    }
    // Wholly off the screen, and a missing image: nothing is drawn.
    SDL_FillRect(screen, nullptr, 0);
    // At x = -20 the square ends at column -11; 320 and 240 are the first column and row past the
    // edges.
    apply_surface(-20, 100, white, screen);
    apply_surface(320, 100, white, screen);
    apply_surface(100, 240, white, screen);
    apply_surface(100, 100, nullptr, screen);
    // A step of 3 cannot miss a 10-pixel square drawn whole.
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) ASSERT_FALSE(is_white(pixel_at(screen, x, y)));
    SDL_FreeSurface(white);
}
