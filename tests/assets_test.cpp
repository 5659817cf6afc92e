/*
 * Checks the loading of pictures, music, sounds and fonts against what the game relies on, first
 * with the real media and then from scratch directories that lack them. The table of image handles
 * drives the size checks, while the capture helper compares the progress output word for word. The
 * failure tests change the working directory before loading, because that is where the media are
 * looked up. They show the difference between the two kinds of loss: missing pictures and sounds
 * leave null handles and loading still succeeds, but a missing font makes it fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "game/assets.h"
#include "game/frame.h"
#include "game/state.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

namespace {

// One row covers a single image or a whole array, since both are reached through a pointer to the
// first handle. The rows hold addresses of handles, not surfaces, so the table sees whatever a
// later load puts there.
struct Series {
    const char* name;
    SDL_Surface** handles;
    int count;
    int w, h;  // the size the game logic assumes; 0 where only the picture decides
};

// Every image handle, with the sizes the hit boxes, offsets and layouts rely on.
const Series kImages[] = {
    {"bmpschiff", bmpschiff, 10, 32, 15},
    {"bmpschildanzeige", &bmpschildanzeige, 1, 0, 0},
    {"bmpschussanzeige", &bmpschussanzeige, 1, 0, 0},
    {"bmpschuss", bmpschuss, 10, 0, 0},
    {"bmpmeteor", bmpmeteor, 4, 21, 18},
    {"bmpexplosion", bmpexplosion, 4, 20, 20},
    {"bmppartikel", bmppartikel, 5, 0, 0},
    {"bmpcash", bmpcash, 15, 13, 13},
    {"bmpxschild", bmpxschild, 4, 15, 20},
    {"bmpgegner", &bmpgegner, 1, 29, 27},
    {"bmpgegnerschuss", bmpgegnerschuss, 3, 15, 15},
    {"bmpkillerei", bmpkillerei, 15, 100, 50},
    {"bmpgegner2", bmpgegner2, 8, 20, 20},
    {"bmppowerup", &bmppowerup, 1, 30, 15},
    {"bmpmine", bmpmine, 15, 50, 50},
    {"bmpminenschuss", bmpminenschuss, 3, 15, 15},
    {"bmpschaedel", &bmpschaedel, 1, 115, 103},
    {"bmpschaedelauge", &bmpschaedelauge, 1, 25, 25},
    {"bmpschaedelteil", &bmpschaedelteil, 1, 0, 0},
    {"bmpfrankenstein", bmpfrankenstein, 15, 0, 0},
    {"bmpgegnerschuss3", bmpgegnerschuss3, 3, 20, 20},
    {"bmpkristall1", &bmpkristall1, 1, 0, 0},
    {"bmpdrachenteil1", &bmpdrachenteil1, 1, 10, 10},
    {"bmpdrachenschuss", &bmpdrachenschuss, 1, 5, 5},
    {"bmpquadrat", &bmpquadrat, 1, 12, 12},
    {"bmptotenkopf", bmptotenkopf, 10, 0, 0},
    {"bmptitel", bmptitel, 10, 0, 0},
    {"bmpstart", &bmpstart, 1, 125, 25},
    {"bmphighscore", &bmphighscore, 1, 125, 25},
    {"bmpinfo", &bmpinfo, 1, 125, 25},
    {"bmpquit", &bmpquit, 1, 125, 25},
    {"bmpgameovertitel", &bmpgameovertitel, 1, 0, 0},
    {"bmpmaus", &bmpmaus, 1, 0, 0},
    {"bmpshop", &bmpshop, 1, 320, 240},
    {"bmpbuttonok", &bmpbuttonok, 1, 60, 30},
    {"bmpbuttonexit", &bmpbuttonexit, 1, 60, 30},
    {"bmpshopschuss", bmpshopschuss, 10, 40, 40},
    {"bmpshopschiff", bmpshopschiff, 10, 40, 40},
    {"bmpshopschild", bmpshopschild, 10, 40, 40},
    {"bmpshope", bmpshope, 10, 40, 40},
    {"bmpdragon", &bmpdragon, 1, 0, 0},
    {"bmpbuttonokeingabe", &bmpbuttonokeingabe, 1, 75, 50},
    {"bmppfeiloben", &bmppfeiloben, 1, 25, 25},
    {"bmppfeilunten", &bmppfeilunten, 1, 25, 25},
    {"bmpbackground", &bmpbackground, 1, 320, 240},
    {"bmpschiffstatus", &bmpschiffstatus, 1, 320, 40},
};

// Runs fn with standard output captured into a string.
template <typename Fn>
std::string capture_stdout(Fn fn) {
    // Text still buffered from before must go to the real output, or it would end up in the
    // captured string.
    std::fflush(stdout);
    char path[] = "/tmp/orbalune-stdout-XXXXXX";
    // mkstemp writes the final name into path, so path has to be a writable array and is valid for
    // unlink afterwards.
    const int fd = mkstemp(path);
    // The duplicate keeps the real standard output open while descriptor 1 points to the file.
    const int saved = dup(1);
    dup2(fd, 1);
    fn();
    // Flushed before descriptor 1 is restored; otherwise buffered output of fn would miss the file
    // and appear on the real output.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    // Descriptors made by dup2 share one file offset, which stands at the end after the writing,
    // so reading has to start over from 0.
    lseek(fd, 0, SEEK_SET);
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    unlink(path);
    return text;
}

// A working directory holding only the font: every other asset is missing.
std::string directory_with_only_the_font(const ScratchDir& scratch) {
    const std::string made = scratch.path();
    // A relative link target would be resolved from the scratch directory, hence the path built
    // from the source directory.
    const std::string font = std::string(ORBALUNE_SOURCE_DIR) + "/future.ttf";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(symlink(font.c_str(), (made + "/future.ttf").c_str()), 0);
    return made;
}

}  // namespace

class Catalogue : public SdlTest {};

TEST_F(Catalogue, EveryImageLoadsWithTheSizeTheGameAssumes) {
    load_media();
    int loaded = 0;
    for (const Series& s : kImages) {
        for (int i = 0; i < s.count; ++i) {
            SDL_Surface* img = s.handles[i];
            // A null handle has to end the test here, as the size checks below read through the
            // pointer.
            ASSERT_NE(img, nullptr) << s.name << "[" << i << "]";
            ++loaded;
            if (s.w == 0) continue;
            EXPECT_EQ(img->w, s.w) << s.name << "[" << i << "]";
            EXPECT_EQ(img->h, s.h) << s.name << "[" << i << "]";
        }
    }
    // The sum of all counts in the table: dropping a row or shortening a series fails here even if
    // every remaining image is fine. Adding an image to the table means raising this number.
    EXPECT_EQ(loaded, 200);
    // Converted for fast blits: the display's format with an alpha channel.
    EXPECT_EQ(bmpschiff[0]->format->BytesPerPixel, 4);
    // A nonzero mask proves that the surface has an alpha channel; four bytes per pixel alone
    // would not.
    EXPECT_NE(bmpschiff[0]->format->Amask, 0u);
}

TEST_F(Catalogue, EveryTuneSoundAndFontOpens) {
    load_media();
    Mix_Music* tracks[] = {bgm1, bgm2, bgm3, bgm4, bgm5, bgm6, bgm7, bgm8, bgm9, bgm10,
                           highscoresound, menuesound, gameoversound, infosound,
                           gewonnensound, eingabesound};
    for (Mix_Music* m : tracks) EXPECT_NE(m, nullptr);
    EXPECT_NE(laser, nullptr);
    EXPECT_NE(blast, nullptr);
    EXPECT_NE(cashsound, nullptr);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(fontbig, nullptr);
    ASSERT_NE(fontanzeige, nullptr);
    // The three fonts are told apart only by their order in height, font < fontanzeige < fontbig,
    // so exchanged sizes are noticed without fixing pixel values.
    EXPECT_LT(TTF_FontHeight(font), TTF_FontHeight(fontanzeige));
    EXPECT_LT(TTF_FontHeight(fontanzeige), TTF_FontHeight(fontbig));
}

TEST_F(Catalogue, LoadingPrintsExactlyTheTwoProgressLines) {
    const std::string out = capture_stdout([] { EXPECT_TRUE(load_files()); });
    EXPECT_EQ(out, "lade Musik...\nlade Grafik...\n");
}

TEST_F(Catalogue, MissingMediaLeaveTheirHandlesNullAndTheGameRunsOn) {
    ScratchDir scratch;
    const std::string dir = directory_with_only_the_font(scratch);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    const std::string out = capture_stdout([] { EXPECT_TRUE(load_files()); });
    // The output is the same as with all media present: missing files add nothing to standard
    // output.
    EXPECT_EQ(out, "lade Musik...\nlade Grafik...\n");
    EXPECT_EQ(bmpschiff[0], nullptr);
    EXPECT_EQ(bmpbackground, nullptr);
    EXPECT_EQ(menuesound, nullptr);
    EXPECT_EQ(laser, nullptr);
    // A game with nothing to show still runs: a few hundred frames of play with fire held.
    feuer = true;
    // Every frame must ask for the next one; a quit or an error caused by a null image or sound
    // would stop the loop at once.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(frame(), FRAME_NEXT);
    EXPECT_GT(levelindexcounter + level, 1);
}

TEST_F(Catalogue, AMissingFontStopsStartUpAndSaysWhereItWasLookedFor) {
    ScratchDir scratch;
    const char* dir = scratch.path().c_str();
    ASSERT_EQ(chdir(dir), 0);
    testing::internal::CaptureStderr();
    std::string out = capture_stdout([] { EXPECT_FALSE(load_files()); });
    const std::string err = testing::internal::GetCapturedStderr();
    // Both progress lines come out before the failure, so the font error does not cut the earlier
    // steps short.
    EXPECT_EQ(out, "lade Musik...\nlade Grafik...\n");
    EXPECT_NE(err.find("future.ttf"), std::string::npos) << err;
    EXPECT_NE(err.find(dir), std::string::npos) << err;
}
