/*
 * Steps frankenberechnung one update at a time over global state and checks the position, clock,
 * shield, shots and score it leaves. initfranken starts a run, and frankenindex then sets the
 * phase: below 255 shots pass through, from 255 to 459 the figure patrols, and from 501 it bursts
 * until frankenaktiv drops. A test reaches a phase by running updates or by writing the clock and
 * shield after initfranken, which resets them. The score checks count on punkte being 0 at the
 * start. The fade tests add SDL surfaces and read pixels back from the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemyshots.h"
#include "actors/frankenstein.h"
#include "actors/playershots.h"
#include "game/assets.h"
#include "game/startup.h"
#include "game/state.h"
#include "support/actor_scene.h"
#include "support/sdl_fixture.h"

namespace {

// n shots at the middle of the hit box; a frame's move (at most 2.5 across) keeps them in.
void schiesse(int n) {
    // Fills slots 0 to n-1 at the position of this moment, so it has to be called again before
    // each frame that should be hit. The box runs from frankenx + 10 to + 35 and from frankeny +
    // 45 to + 95, which puts its middle at + 22.5 and + 70.
    for (int s = 0; s < n; ++s) shot_at(s, frankenx + 22.5f, frankeny + 70);
}

void laufe(int frames) {
    for (int f = 0; f < frames; ++f) frankenberechnung();
}

}  // namespace

TEST(Frankenstein, ShotsPassThroughForTwoHundredFiftyFourUpdates) {
    initfranken();
    for (int update = 1; update <= 254; ++update) {
        shot_at(0, 220, 100);  // the box is (210, 85)-(235, 135) while it fades in
        frankenberechnung();
        ASSERT_TRUE(schussaktiv[0]) << update;
        ASSERT_EQ(frankenx, 200.0f);
        ASSERT_EQ(frankeny, 40.0f);
    }
    EXPECT_EQ(frankenschild, 500);
    shot_at(0, 220, 100);
    frankenberechnung();
    EXPECT_EQ(frankenindex, 255);
    EXPECT_FALSE(schussaktiv[0]);
    EXPECT_EQ(frankenschild, 499);
}

TEST(Frankenstein, AnimationCountsOneToFourteenThenZero) {
    initfranken();
    for (int update = 1; update <= 40; ++update) {
        frankenberechnung();
        // The fifteen pictures wrap by remainder: update 14 shows 14, update 15 shows 0, and
        // update 40 ends on 10.
        EXPECT_EQ(frankenindexcounter, update % 15) << update;
    }
}

TEST(Frankenstein, PatrolsAClosedLoopOfTwoHundredFiveFrames) {
    // Each leg is 51 frames long: 200 - 51 * 2.5 = 72.5 across, and 40 + 51 * 0.5 = 65.5 down.
    // Four legs make 204 moves, and the turning frame brings the loop to 205.
    struct Case { int clock; float x, y; } corners[] = {
        {255, 200, 40}, {306, 72.5f, 65.5f}, {357, 72.5f, 40}, {408, 200, 65.5f}, {459, 200, 40},
    };
    initfranken();
    laufe(255);
    for (int lap = 0; lap < 5; ++lap) {
        for (const Case& c : corners) {
            // On the first lap the clock already stands at 255, so this is skipped; on later laps
            // that corner is reached by the turning frame from 459.
            while (frankenindex != c.clock) {
                frankenberechnung();
                ASSERT_GE(frankenx, 72.5f);
                ASSERT_LE(frankenx, 200.0f);
                ASSERT_GE(frankeny, 40.0f);
                ASSERT_LE(frankeny, 65.5f);
                // Ends the test if the clock steps over a corner, where the loop would otherwise
                // run on for ever.
                ASSERT_LT(frankenindex, 460);
            }
            // Exact comparison works because steps of 2.5 and 0.5 have no rounding error in
            // binary, so no drift builds up over the laps.
            EXPECT_EQ(frankenx, c.x) << lap << " " << c.clock;
            EXPECT_EQ(frankeny, c.y) << lap << " " << c.clock;
        }
    }
    // The turning frame: 460 becomes 255, without a move.
    frankenberechnung();
    EXPECT_EQ(frankenindex, 255);
    EXPECT_EQ(frankenx, 200.0f);
    EXPECT_EQ(frankeny, 40.0f);
}

TEST(Frankenstein, HitBoxEdgesMiss) {
    // The turning frame holds it still at (200, 40): box (210, 85)-(235, 135).
    struct Case { float sx, sy; bool hit; } cases[] = {
        {210, 100, false}, {210.5f, 100, true}, {235, 100, false}, {234.5f, 100, true},
        {220, 85, false},  {220, 85.5f, true},  {220, 135, false}, {220, 134.5f, true},
    };
    for (const Case& c : cases) {
        initfranken();
        frankenindex = 459;
        shot_at(0, c.sx, c.sy);
        frankenberechnung();
        EXPECT_EQ(schussaktiv[0], !c.hit) << c.sx << "," << c.sy;
        EXPECT_EQ(frankenschild, c.hit ? 499 : 500) << c.sx << "," << c.sy;
    }
}

TEST(Frankenstein, DiesAtTheFiveHundredthHitWithBurstsAtTheListedClocks) {
    initfranken();
    laufe(255);
    // 499 hits leave it patrolling.
    for (int left = 499; left > 0; left -= 60) {
        // Eight rounds of 60 and a last one of 19 give 499 hits in nine frames, so the clock is
        // only at 264 afterwards.
        schiesse(left < 60 ? left : 60);
        frankenberechnung();
    }
    EXPECT_EQ(frankenschild, 1);
    EXPECT_LT(frankenindex, 460);
    schiesse(1);
    frankenberechnung();
    EXPECT_EQ(frankenschild, 0);
    EXPECT_EQ(frankenindex, 501);
    const float x0 = frankenx, y0 = frankeny;

    // Frames after the killing one, and the score each leaves.
    std::vector<int> scores;
    int clock_after_burst = 0;
    for (int frame = 1; frankenaktiv; ++frame) {
        // Bounds the loop in case frankenaktiv never drops.
        ASSERT_LE(frame, 50);
        const int before = punkte;
        frankenberechnung();
        EXPECT_EQ(frankenx, x0);
        EXPECT_EQ(frankeny, y0);
        EXPECT_EQ(frankenindex, 501 + 2 * frame);
        if (punkte != before) {
            EXPECT_EQ(punkte - before, 350) << frame;
            scores.push_back(frame);
            clock_after_burst = frankenindex;
        }
    }
    // The clock gains 2 a frame, so these bursts leave it at 505, 515, 525, 545, 565 and 585. Six
    // of them at 350 points make the 2100 checked below.
    EXPECT_EQ(scores, (std::vector<int>{2, 7, 12, 22, 32, 42}));
    EXPECT_EQ(clock_after_burst, 585);
    EXPECT_EQ(punkte, 2100);
    // Gone: shots at its place fly on.
    schiesse(1);
    frankenberechnung();
    EXPECT_TRUE(schussaktiv[0]);
    EXPECT_EQ(punkte, 2100);
}

TEST(Frankenstein, KeepsTakingShotsWhileItBursts) {
    initfranken();
    frankenindex = 503;
    frankenschild = 0;
    schiesse(3);
    frankenberechnung();
    // The shield is not held at 0, and further hits do not send the clock back to 501, which would
    // restart the bursts.
    EXPECT_EQ(frankenschild, -3);
    EXPECT_FALSE(schussaktiv[2]);
    EXPECT_EQ(frankenindex, 505);
    EXPECT_EQ(punkte, 350);
}

TEST(Frankenstein, KillingHitOnTheTurningFrameStartsTheDeathRun) {
    initfranken();
    frankenindex = 459;
    frankenschild = 1;
    schiesse(1);
    frankenberechnung();
    // The kill wins over the turn: without that order the clock would be back at 255 with the
    // shield used up.
    EXPECT_EQ(frankenindex, 501);
    laufe(2);
    EXPECT_EQ(frankenindex, 505);
    EXPECT_EQ(punkte, 350);
}

// Needs the real second aimed-shot spawn, which places each shot at the point it is given.
TEST(Frankenstein, FiresFiveTimesOnTheFirstLegFromBeforeTheMove) {
    initfranken();
    laufe(306);
    // Neighbouring shots lie 25 across and 5 down apart, which is ten frames of movement at 2.5
    // and 0.5.
    const float shots[][2] = {{190, 110}, {165, 115}, {140, 120}, {115, 125}, {90, 130}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_TRUE(gegnerschussaktiv3[s]) << s;
        EXPECT_EQ(gegnerschussx3[s], shots[s][0]) << s;
        EXPECT_EQ(gegnerschussy3[s], shots[s][1]) << s;
    }
    EXPECT_FALSE(gegnerschussaktiv3[5]);
}

TEST(Frankenstein, DoesNothingWhileAbsent) {
    // initfranken is left out on purpose, as the test needs frankenaktiv to be false. At clock 260
    // an active figure would move and tick.
    frankenx = 3;
    frankenindex = 260;
    frankenberechnung();
    EXPECT_EQ(frankenindex, 260);
    EXPECT_EQ(frankenx, 3.0f);
}

// The fade on the real display surface, with frames made like load_image makes them.
class FrankensteinFade : public SdlTest {
protected:
    static const int W = 8, H = 8;
    void SetUp() override {
        SdlTest::SetUp();
        for (SDL_Surface*& bild : bmpfrankenstein) {
            SDL_Surface* roh = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0x00ff0000,
                                                    0x0000ff00, 0x000000ff, 0xff000000);
            // Left half opaque white, right half fully transparent, one opaque magenta pixel.
            SDL_FillRect(roh, nullptr, SDL_MapRGBA(roh->format, 0, 0, 0, 0));
            SDL_Rect links = {0, 0, W / 2, H};
            SDL_FillRect(roh, &links, SDL_MapRGBA(roh->format, 255, 255, 255, 255));
            // Lies inside the white half, so it has to be filled after it.
            SDL_Rect magenta = {1, 1, 1, 1};
            SDL_FillRect(roh, &magenta, SDL_MapRGBA(roh->format, 255, 0, 255, 255));
            bild = SDL_DisplayFormatAlpha(roh);
            SDL_FreeSurface(roh);
            ASSERT_NE(bild, nullptr);
        }
        // A frame that failed to load.
        SDL_FreeSurface(bmpfrankenstein[7]);
        // Cleared so that the freed surface is not used or freed again; TearDown passes the null
        // to SDL_FreeSurface, which ignores it.
        bmpfrankenstein[7] = nullptr;
    }
    void TearDown() override {
        for (SDL_Surface*& bild : bmpfrankenstein) {
            SDL_FreeSurface(bild);
            bild = nullptr;
        }
    }
    // Draws the current frame on black, as the world does.
    void zeichne() {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        apply_surface(int(frankenx), int(frankeny), bmpfrankenstein[frankenindexcounter], screen);
    }
    SDL_Color bei(int dx, int dy) { return pixel_at(screen, int(frankenx) + dx, int(frankeny) + dy); }
};

TEST_F(FrankensteinFade, BossShowsFaintEarlyAndFullAtTheEnd) {
    // Comes before any update because SDL 1.2 ignores a surface's overall alpha when the surface
    // carries alpha per pixel.
    frankenbilder_vorbereiten();
    initfranken();
    laufe(30);
    zeichne();
    const SDL_Color frueh = bei(2, 4);
    // Both samples show picture 0, since 30 and 255 are multiples of 15, and the figure has not
    // moved yet, so they compare the same pixel.
    laufe(255 - 30);
    ASSERT_EQ(frankenindex, 255);
    zeichne();
    const SDL_Color spaet = bei(2, 4);
    EXPECT_LT(frueh.r, 64);
    EXPECT_GT(frueh.r, 0);
    EXPECT_GE(spaet.r, 248);
    EXPECT_LT(frueh.r, spaet.r);
    // The see-through half stays black all along.
    EXPECT_EQ(bei(W - 2, 4).r, 0);
    // An opaque pixel of the key colour does not vanish.
    const SDL_Color m = bei(1, 1);
    EXPECT_GE(m.r, 248);
    EXPECT_GE(m.b, 240);
}

TEST_F(FrankensteinFade, FirstUpdateSetsAlphaOneOnEveryFrame) {
    frankenbilder_vorbereiten();
    initfranken();
    frankenberechnung();
    EXPECT_EQ(frankenindexcounter, 1);
    for (int i = 0; i < 15; ++i) {
        // The missing picture has no surface to look into.
        if (i == 7) continue;
        EXPECT_TRUE(bmpfrankenstein[i]->flags & SDL_SRCALPHA) << i;
        EXPECT_EQ(bmpfrankenstein[i]->format->alpha, 1) << i;
    }
}

TEST_F(FrankensteinFade, PreparingTwiceChangesNothingAndSkipsMissingFrames) {
    frankenbilder_vorbereiten();
    // Taken after the first call, so only a surface swapped by the second one fails the test.
    SDL_Surface* einmal = bmpfrankenstein[0];
    frankenbilder_vorbereiten();
    EXPECT_EQ(bmpfrankenstein[0], einmal);
    EXPECT_EQ(bmpfrankenstein[7], nullptr);
}
