/*
 * Checks what weltzeichnen() paints by putting flat-coloured surfaces in the global sprite slots,
 * setting actor, ship and status globals, drawing one frame and reading single pixels back from
 * the screen. The fixture blackens the screen before each draw, so a black pixel means nothing was
 * painted there. Since every kind of sprite gets its own colour, the colour found where two
 * overlap tells which was drawn last. The final test runs berechnungen() first, because the text
 * surfaces that the drawing consumes come from that step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/crystal.h"
#include "actors/effects.h"
#include "actors/meteors.h"
#include "actors/waves.h"
#include "game/assets.h"
#include "game/gamestep.h"
#include "game/state.h"
#include "game/world.h"
#include "support/play_media.h"
#include "support/sdl_fixture.h"

namespace {

struct Colour {
    Uint8 r, g, b;
};
const Colour RED = {255, 0, 0};
const Colour GREEN = {0, 255, 0};
const Colour BLUE = {0, 0, 255};
const Colour YELLOW = {255, 255, 0};
const Colour WHITE = {255, 255, 255};

// A channel may differ by up to 11; 12 already fails. Cutting a channel to 5 bits loses at most 7,
// so 125 may come back as 120 and still match. Alpha is ignored.
bool is(SDL_Color c, Colour want) {
    // The 16-bit screen keeps 5 or 6 bits per channel.
    auto near = [](int a, int b) { return a - b < 12 && b - a < 12; };
    return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

class WorldDrawing : public SdlTest {
protected:
    // A failed ASSERT here makes googletest skip the test body, while TearDown still runs.
    void SetUp() override {
        SdlTest::SetUp();
        ASSERT_TRUE(open_game_fonts());
        // Past the caption, unless a test wants it.
        levelindexcounter = 300;
        // At zero neither bar lights a segment, so tests that set no bar sprites are not affected
        // by them.
        schild = 0;
        schussenergie = 0;
        SDL_FillRect(screen, nullptr, 0);
    }
    void TearDown() override {
        for (SDL_Surface* s : made_) SDL_FreeSurface(s);
        SdlTest::TearDown();
    }
    // The fixture owns the surface and frees it in TearDown; the global sprite slots only borrow
    // it, so a test must not free it.
    SDL_Surface* sprite(int w, int h, Colour c) {
        made_.push_back(solid_surface(w, h, c.r, c.g, c.b));
        return made_.back();
    }
    // Draws a fresh picture over a black screen.
    void draw() {
        SDL_FillRect(screen, nullptr, 0);
        weltzeichnen();
    }
    SDL_Color at(int px, int py) { return pixel_at(screen, px, py); }

private:
    std::vector<SDL_Surface*> made_;
};

}  // namespace

TEST_F(WorldDrawing, LaterLayersCoverEarlierOnes) {
    bmpgegner = sprite(10, 10, GREEN);
    for (SDL_Surface*& m : bmpmeteor) m = sprite(10, 10, RED);
    for (SDL_Surface*& e : bmpexplosion) e = sprite(10, 10, BLUE);
    // The enemy's slot 2 is far below the explosion's 40, so its green on top shows that
    // explosions are drawn in an earlier loop, not merely at a lower slot.
    gegneraktiv[2] = true;
    gegnerx[2] = gegnery[2] = 100;
    explosionaktiv[40] = true;
    explosionx[40] = explosiony[40] = 100;
    explosionindex[40] = 3;
    draw();
    EXPECT_TRUE(is(at(105, 105), GREEN)) << "an explosion lies behind an enemy";
    meteoraktiv[29] = true;
    meteorx[29] = meteory[29] = 100;
    meteorindex[29] = 1;
    draw();
    EXPECT_TRUE(is(at(105, 105), RED)) << "a meteor covers an enemy";
}

TEST_F(WorldDrawing, OneLoopPerLayerSoAHigherSlotCoversALaterFamily) {
    // Cash is listed after meteors, but slot 1's meteor comes after slot 0's cash.
    for (SDL_Surface*& m : bmpmeteor) m = sprite(10, 10, RED);
    for (SDL_Surface*& c : bmpcash) c = sprite(10, 10, YELLOW);
    cashaktiv[0] = true;
    cashx[0] = cashy[0] = 60;
    meteoraktiv[1] = true;
    meteorx[1] = meteory[1] = 60;
    draw();
    EXPECT_TRUE(is(at(65, 65), RED));
    // Within one slot the listed order holds.
    meteoraktiv[1] = false;
    cashaktiv[1] = true;
    cashx[1] = cashy[1] = 60;
    meteoraktiv[0] = true;
    meteorx[0] = meteory[0] = 60;
    cashaktiv[0] = false;
    draw();
    EXPECT_TRUE(is(at(65, 65), YELLOW));
    meteoraktiv[1] = true;  // slot 1: meteor, then cash
    meteorx[1] = meteory[1] = 60;
    draw();
    EXPECT_TRUE(is(at(65, 65), YELLOW));
}

TEST_F(WorldDrawing, PositionsAreTruncatedTowardZero) {
    for (SDL_Surface*& m : bmpmeteor) m = sprite(2, 2, RED);
    meteoraktiv[5] = true;
    // Two pixels wide from 0, the sprite fills columns 0 and 1. Rounding down to -1 would leave
    // column 1 black.
    meteorx[5] = -0.5f;  // drawn at 0, not -1
    meteory[5] = 120.9f;  // drawn at 120, not 121
    draw();
    EXPECT_TRUE(is(at(1, 120), RED));
    EXPECT_TRUE(is(at(1, 121), RED));
    EXPECT_TRUE(is(at(2, 120), {0, 0, 0}));
    EXPECT_TRUE(is(at(1, 122), {0, 0, 0}));
}

TEST_F(WorldDrawing, ActorsOnlyWhileActiveAndInTheirFrame) {
    for (int i = 0; i < 4; ++i) bmpmeteor[i] = sprite(10, 10, i == 2 ? WHITE : BLUE);
    meteorx[7] = meteory[7] = 150;
    meteorindex[7] = 2;
    draw();
    EXPECT_TRUE(is(at(155, 155), {0, 0, 0}));
    meteoraktiv[7] = true;
    draw();
    EXPECT_TRUE(is(at(155, 155), WHITE));
}

TEST_F(WorldDrawing, TheHeadsUpFrameCoversAShipInTheTopBand) {
    for (SDL_Surface*& s : bmpschiff) s = sprite(10, 30, RED);
    bmpschiffstatus = sprite(320, 40, BLUE);
    schiffindex = 4;
    // Truncated to (100, 20), the ship fills x 100 to 109 and y 20 to 49. Rounding x to 101 would
    // leave column 100 black and paint column 110.
    xpos = 100.7;
    ypos = 20.2;
    draw();
    EXPECT_TRUE(is(at(105, 30), BLUE));
    EXPECT_TRUE(is(at(100, 45), RED));
    EXPECT_TRUE(is(at(109, 49), RED));
    EXPECT_TRUE(is(at(110, 45), {0, 0, 0}));
}

TEST_F(WorldDrawing, BarsShowOneSegmentPerTenShieldAndPerHundredEnergy) {
    // Two pixels are narrower than the steps of 10 and 4 between segments, so no segment can reach
    // its neighbour's sample point.
    bmpschildanzeige = sprite(2, 2, GREEN);
    bmpschussanzeige = sprite(2, 2, YELLOW);
    struct Case {
        float shield, energy;
        int shield_segments, energy_segments;
    } cases[] = {
        {10, 100, 1, 1},  // strictly above: exactly 10 / 100 lights only the first
        {0, 0, 0, 0},
        {-5, -1, 0, 0},
        {10.5f, 100.5f, 2, 2},
        {100, 950, 10, 10},
        {100, 1000, 10, 10},
        {250, 5000, 10, 10},  // no more than ten
        {55, 420, 6, 5},
    };
    for (const Case& c : cases) {
        schild = c.shield;
        schussenergie = c.energy;
        draw();
        int shield_drawn = 0, energy_drawn = 0;
        // Segment k is lit when the value is above k times 10 or 100: shield 55 passes 0 to 50 and
        // lights six, energy 420 passes 0 to 400 and lights five.
        for (int k = 0; k < 10; ++k) {
            if (is(at(205 + 10 * k, 6), GREEN)) ++shield_drawn;
            if (is(at(152 + 4 * k, 12), YELLOW)) ++energy_drawn;
        }
        EXPECT_EQ(shield_drawn, c.shield_segments) << "shield " << c.shield;
        EXPECT_EQ(energy_drawn, c.energy_segments) << "energy " << c.energy;
    }
}

TEST_F(WorldDrawing, CaptionFadesOverTheFirstFramesAndLiesUnderTheActors) {
    // The brightest red of the caption's area at a given counter value.
    auto brightest = [this](int counter) {
        levelindexcounter = counter;
        draw();
        int best = 0;
        for (int py = 100; py < 140; ++py)
            for (int px = 110; px < 320; ++px) {
                const SDL_Color c = at(px, py);
                // Only pure red shades count, so black background and blue crystal pixels both
                // leave the result at 0.
                if (c.g == 0 && c.b == 0 && c.r > best) best = c.r;
            }
        return best;
    };
    const int start = brightest(1);
    const int middle = brightest(128);
    // The bounds leave room for font smoothing and 16-bit colour. A straight fade of 255 minus the
    // counter, for example, would give 254, 127 and 1 at these three points.
    EXPECT_GT(start, 230);
    EXPECT_GT(middle, 80);
    EXPECT_LT(middle, start - 80);
    EXPECT_LT(brightest(254), 8);
    EXPECT_EQ(brightest(255), 0);
    EXPECT_EQ(brightest(1000), 0);

    // A crystal over the caption hides it.
    bmpkristall1 = sprite(320, 140, BLUE);
    // The sprite spans x 0 to 319 and y 100 to 239, which takes in the whole scanned area, so any
    // caption pixel drawn above it would show up.
    kristallaktiv = true;
    kristallx = 0;
    kristally = 100;
    EXPECT_EQ(brightest(1), 0);
    EXPECT_EQ(ttfnextwave, nullptr);
}

TEST_F(WorldDrawing, TheStepsTextsAreDrawnAndFreed) {
    levelindexcounter = 600;
    berechnungen();
    ASSERT_NE(ttfpunkte, nullptr);
    draw();
    for (SDL_Surface* t : {ttfpunkte, ttfcash, ttfschild, ttflevel, ttfschusslevel, ttfleben})
        EXPECT_EQ(t, nullptr);
    // Some of the text colour (125, 125, 255) landed in the heads-up band.
    int text_pixels = 0;
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 200; ++px) {
            const SDL_Color c = at(px, py);
            if (c.b > 200 && c.r > 100 && c.r < 150) ++text_pixels;
        }
    // A loose minimum, since the exact number of pixels depends on how the font renders and on the
    // blended glyph edges that miss the colour range.
    EXPECT_GT(text_pixels, 20);
}
