/*
 * Defines the global handles for music, images, sound effects and fonts, and fills them at
 * start-up. load_files runs the loaders in a fixed order and passes on the result of open_fonts,
 * the last of them. Images go through the table BILDER, which load_images and free_images both
 * walk, so a new row there is loaded and freed without further code. Music and sound effects are
 * loaded by separate calls, and free_images leaves them and the fonts alone.
 */
#include "game/assets.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "actors/frankenstein.h"
#include "game/startup.h"

Mix_Music *bgm1, *bgm2, *bgm3, *bgm4, *bgm5, *bgm6, *bgm7, *bgm8, *bgm9, *bgm10;
Mix_Music* highscoresound;
Mix_Music* menuesound;
Mix_Music* gameoversound;
Mix_Music* infosound;
Mix_Music* gewonnensound;
Mix_Music* eingabesound;

SDL_Surface* bmpschiff[10];
SDL_Surface* bmpschildanzeige;
SDL_Surface* bmpschussanzeige;
// Filled by two rows of BILDER: slot 0 from schussx.png, slots 1 to 9 from schussx2.png to
// schussx10.png.
SDL_Surface* bmpschuss[10];
SDL_Surface* bmpmeteor[4];
SDL_Surface* bmpexplosion[4];
SDL_Surface* bmppartikel[5];
SDL_Surface* bmpcash[15];
SDL_Surface* bmpxschild[4];
SDL_Surface* bmpgegner;
SDL_Surface* bmpgegnerschuss[3];
SDL_Surface* bmpkillerei[15];
SDL_Surface* bmpgegner2[8];
SDL_Surface* bmppowerup;
SDL_Surface* bmpmine[15];
SDL_Surface* bmpminenschuss[3];
SDL_Surface* bmpschaedel;
SDL_Surface* bmpschaedelauge;
SDL_Surface* bmpschaedelteil;
SDL_Surface* bmpfrankenstein[15];
SDL_Surface* bmpgegnerschuss3[3];
SDL_Surface* bmpkristall1;
SDL_Surface* bmpdrachenteil1;
SDL_Surface* bmpdrachenschuss;
SDL_Surface* bmpquadrat;
SDL_Surface* bmptotenkopf[10];
SDL_Surface* bmptitel[10];
SDL_Surface* bmpstart;
SDL_Surface* bmphighscore;
SDL_Surface* bmpinfo;
SDL_Surface* bmpquit;
SDL_Surface* bmpgameovertitel;
SDL_Surface* bmpmaus;
SDL_Surface* bmpshop;
SDL_Surface* bmpbuttonok;
SDL_Surface* bmpbuttonexit;
SDL_Surface* bmpshopschuss[10];
SDL_Surface* bmpshopschiff[10];
SDL_Surface* bmpshopschild[10];
SDL_Surface* bmpshope[10];
SDL_Surface* bmpdragon;
SDL_Surface* bmpbuttonokeingabe;
SDL_Surface* bmppfeiloben;
SDL_Surface* bmppfeilunten;
SDL_Surface* bmpbackground;
SDL_Surface* bmpschiffstatus;

Mix_Chunk* laser;
Mix_Chunk* blast;
Mix_Chunk* cashsound;

TTF_Font* font;
TTF_Font* fontbig;
TTF_Font* fontanzeige;

// The extern declaration in assets.h gives this constant external linkage; a const pointer at
// namespace scope would otherwise be visible here only.
const char* const FONT_FILE = "future.ttf";

namespace {

// One series of images: handles[i] comes from the file named by the printf pattern with
// first + i (a number, or a letter through %c). A pattern without a conversion names one file.
struct Bildreihe {
    // Points at the first element of a handle array, or at a single handle. The table is const,
    // yet the handles behind this pointer stay writable.
    SDL_Surface** handles;
    // Must not exceed the elements left from handles onwards, because the loops index by it
    // without looking at the array's size.
    int count;
    // May hold at most one conversion, and it must take an int, the type of first + i.
    const char* pattern;
    // Has no effect for a pattern without a conversion, since printf ignores surplus arguments.
    int first;
};

// Every image, in load order.
const Bildreihe BILDER[] = {
    {bmpschiff, 10, "data/schiffx%d.png", 1},
    {&bmpschildanzeige, 1, "data/bmpschildanzeige.png", 0},
    {&bmpschussanzeige, 1, "data/bmpschussenergie.png", 0},
    {bmpschuss, 1, "data/schussx.png", 0},  // the first shot image has no number
    {bmpschuss + 1, 9, "data/schussx%d.png", 2},
    {bmpmeteor, 4, "data/meteor%dx.png", 1},
    {bmpexplosion, 4, "data/exp%dx.png", 1},
    {bmppartikel, 5, "data/xkmeteor%d.png", 1},
    {bmpcash, 15, "data/cash%dx.png", 0},
    {bmpxschild, 4, "data/xschild%d.png", 1},
    {&bmpgegner, 1, "data/xgegner2.png", 0},
    {bmpgegnerschuss, 3, "data/eschock%dx.png", 1},
    {bmpkillerei, 15, "data/killerei%d.png", 1},
    {bmpgegner2, 8, "data/xgegner4%c.png", 'a'},  // one letter per direction
    {&bmppowerup, 1, "data/powerup1.png", 0},
    {bmpmine, 15, "data/mine%d.png", 1},
    {bmpminenschuss, 3, "data/mschock%dx.png", 1},
    {&bmpschaedel, 1, "data/schaedel.png", 0},
    {&bmpschaedelauge, 1, "data/schaedelauge.png", 0},
    {&bmpschaedelteil, 1, "data/schaedelteil.png", 0},
    {bmpfrankenstein, 15, "data/fs%d.png", 1},
    {bmpgegnerschuss3, 3, "data/fschock%dx.png", 1},
    {&bmpkristall1, 1, "data/kristall1.png", 0},
    {&bmpdrachenteil1, 1, "data/drachenteil1.png", 0},
    {&bmpdrachenschuss, 1, "data/turmschuss.png", 0},
    {&bmpquadrat, 1, "data/quadrat.bmp", 0},
    {bmptotenkopf, 10, "data/tk%d.png", 1},
    {bmptitel, 10, "data/u%d.png", 1},
    {&bmpstart, 1, "data/start.png", 0},
    {&bmphighscore, 1, "data/highscore.png", 0},
    {&bmpinfo, 1, "data/info.png", 0},
    {&bmpquit, 1, "data/quit.png", 0},
    {&bmpgameovertitel, 1, "data/gameovertitel.png", 0},
    {&bmpmaus, 1, "data/maus.png", 0},
    {&bmpshop, 1, "data/shopx.png", 0},
    {&bmpbuttonok, 1, "data/shopax.png", 0},
    {&bmpbuttonexit, 1, "data/shopbx.png", 0},
    {bmpshopschuss, 10, "data/shopschuss%d.png", 1},
    {bmpshopschiff, 10, "data/shopschiff%d.png", 1},
    {bmpshopschild, 10, "data/shopshield%d.png", 1},  // "shield" in the file names
    {bmpshope, 10, "data/shope%d.png", 1},
    {&bmpdragon, 1, "data/drachenx.png", 0},
    {&bmpbuttonokeingabe, 1, "data/buttonokeingabe.png", 0},
    {&bmppfeiloben, 1, "data/pfeiloben2.png", 0},
    {&bmppfeilunten, 1, "data/pfeilunten2.png", 0},
    {&bmpbackground, 1, "data/bild1.jpg", 0},
    {&bmpschiffstatus, 1, "data/schiffstatus.png", 0},
};

// The final 1 makes SDL_mixer close the stream after reading, so nothing is left to release here.
// A file that cannot be opened gives a null stream, and the result is null too.
Mix_Chunk* load_sound(const char* path) {
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

void load_music() {
    // The level tunes are separate variables, so their addresses are gathered here for the loop.
    Mix_Music** level_tracks[10] = {&bgm1, &bgm2, &bgm3, &bgm4, &bgm5,
                                    &bgm6, &bgm7, &bgm8, &bgm9, &bgm10};
    // Index 0 loads data/bgm1.ogg into bgm1, index 9 loads data/bgm10.ogg into bgm10.
    for (int i = 0; i < 10; ++i)
        *level_tracks[i] = Mix_LoadMUS(("data/bgm" + std::to_string(i + 1) + ".ogg").c_str());
    highscoresound = Mix_LoadMUS("data/highscoresound.ogg");
    menuesound = Mix_LoadMUS("data/menuesound.ogg");
    gameoversound = Mix_LoadMUS("data/gameoversound.ogg");
    infosound = Mix_LoadMUS("data/infosound.ogg");
    gewonnensound = Mix_LoadMUS("data/gewonnensound.ogg");
    eingabesound = Mix_LoadMUS("data/eingabesound.ogg");
}

void load_images() {
    char path[64];
    for (const Bildreihe& r : BILDER) {
        for (int i = 0; i < r.count; ++i) {
            // For bmpgegner2 and i = 2, 'a' + 2 is 'c', giving data/xgegner4c.png. A path over 63
            // characters would be cut to fit the buffer.
            std::snprintf(path, sizeof path, r.pattern, r.first + i);
            r.handles[i] = load_image(path);
        }
    }
    // The boss fades in through the surface alpha, which per-pixel alpha would override.
    frankenbilder_vorbereiten();
}

bool open_fonts() {
    font = TTF_OpenFont(FONT_FILE, 9);
    fontbig = TTF_OpenFont(FONT_FILE, 26);
    fontanzeige = TTF_OpenFont(FONT_FILE, 12);
    // All three sizes are tried before this check, so the message below carries the text of the
    // latest failure.
    if (font != nullptr && fontbig != nullptr && fontanzeige != nullptr) return true;
    // Without a font no screen can show its text; say where it was looked for.
    char* cwd = getcwd(nullptr, 0);
    std::fprintf(stderr, "orbalune: cannot open the font %s in %s: %s\n", FONT_FILE,
                 cwd != nullptr ? cwd : "the working directory", TTF_GetError());
    // getcwd allocated the buffer itself because it was given a null pointer. If it failed, cwd is
    // null and free does nothing.
    std::free(cwd);
    return false;
}

}  // namespace

bool load_files() {
    std::printf("lade Musik...\n");
    // Pushes the line out before the slow loading starts, even when standard output is buffered.
    std::fflush(stdout);
    load_music();
    std::printf("lade Grafik...\n");
    std::fflush(stdout);
    load_images();
    laser = load_sound("data/laser.wav");
    blast = load_sound("data/blast.wav");
    cashsound = load_sound("data/cashsound.wav");
    return open_fonts();
}

void free_images() {
    for (const Bildreihe& r : BILDER) {
        for (int i = 0; i < r.count; ++i) {
            // Accepts null, so images that failed to load need no special case.
            SDL_FreeSurface(r.handles[i]);
            // Clearing the handle makes a second call harmless instead of a double free.
            r.handles[i] = nullptr;
        }
    }
}
