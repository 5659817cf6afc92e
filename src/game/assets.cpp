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

const char* const FONT_FILE = "future.ttf";

namespace {

// One image series: handles[i] comes from prefix + number + suffix, numbered from `first`.
void load_series(SDL_Surface** handles, int count, const char* prefix, int first,
                 const char* suffix) {
    for (int i = 0; i < count; ++i)
        handles[i] = load_image(std::string(prefix) + std::to_string(first + i) + suffix);
}

Mix_Chunk* load_sound(const char* path) {
    return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
}

// The visit order of every image handle, shared by loading and freeing.
template <typename Visit>
void each_image(Visit visit) {
    visit(bmpschiff, 10);
    visit(&bmpschildanzeige, 1);
    visit(&bmpschussanzeige, 1);
    visit(bmpschuss, 10);
    visit(bmpmeteor, 4);
    visit(bmpexplosion, 4);
    visit(bmppartikel, 5);
    visit(bmpcash, 15);
    visit(bmpxschild, 4);
    visit(&bmpgegner, 1);
    visit(bmpgegnerschuss, 3);
    visit(bmpkillerei, 15);
    visit(bmpgegner2, 8);
    visit(&bmppowerup, 1);
    visit(bmpmine, 15);
    visit(bmpminenschuss, 3);
    visit(&bmpschaedel, 1);
    visit(&bmpschaedelauge, 1);
    visit(&bmpschaedelteil, 1);
    visit(bmpfrankenstein, 15);
    visit(bmpgegnerschuss3, 3);
    visit(&bmpkristall1, 1);
    visit(&bmpdrachenteil1, 1);
    visit(&bmpdrachenschuss, 1);
    visit(&bmpquadrat, 1);
    visit(bmptotenkopf, 10);
    visit(bmptitel, 10);
    visit(&bmpstart, 1);
    visit(&bmphighscore, 1);
    visit(&bmpinfo, 1);
    visit(&bmpquit, 1);
    visit(&bmpgameovertitel, 1);
    visit(&bmpmaus, 1);
    visit(&bmpshop, 1);
    visit(&bmpbuttonok, 1);
    visit(&bmpbuttonexit, 1);
    visit(bmpshopschuss, 10);
    visit(bmpshopschiff, 10);
    visit(bmpshopschild, 10);
    visit(bmpshope, 10);
    visit(&bmpdragon, 1);
    visit(&bmpbuttonokeingabe, 1);
    visit(&bmppfeiloben, 1);
    visit(&bmppfeilunten, 1);
    visit(&bmpbackground, 1);
    visit(&bmpschiffstatus, 1);
}

void load_music() {
    Mix_Music** level_tracks[10] = {&bgm1, &bgm2, &bgm3, &bgm4, &bgm5,
                                    &bgm6, &bgm7, &bgm8, &bgm9, &bgm10};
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
    load_series(bmpschiff, 10, "data/schiffx", 1, ".png");
    bmpschildanzeige = load_image("data/bmpschildanzeige.png");
    bmpschussanzeige = load_image("data/bmpschussenergie.png");
    bmpschuss[0] = load_image("data/schussx.png");
    load_series(bmpschuss + 1, 9, "data/schussx", 2, ".png");
    load_series(bmpmeteor, 4, "data/meteor", 1, "x.png");
    load_series(bmpexplosion, 4, "data/exp", 1, "x.png");
    load_series(bmppartikel, 5, "data/xkmeteor", 1, ".png");
    load_series(bmpcash, 15, "data/cash", 0, "x.png");
    load_series(bmpxschild, 4, "data/xschild", 1, ".png");
    bmpgegner = load_image("data/xgegner2.png");
    load_series(bmpgegnerschuss, 3, "data/eschock", 1, "x.png");
    load_series(bmpkillerei, 15, "data/killerei", 1, ".png");
    for (int i = 0; i < 8; ++i)
        bmpgegner2[i] = load_image(std::string("data/xgegner4") + char('a' + i) + ".png");
    bmppowerup = load_image("data/powerup1.png");
    load_series(bmpmine, 15, "data/mine", 1, ".png");
    load_series(bmpminenschuss, 3, "data/mschock", 1, "x.png");
    bmpschaedel = load_image("data/schaedel.png");
    bmpschaedelauge = load_image("data/schaedelauge.png");
    bmpschaedelteil = load_image("data/schaedelteil.png");
    load_series(bmpfrankenstein, 15, "data/fs", 1, ".png");
    // The boss fades in through the surface alpha, which per-pixel alpha would override.
    frankenbilder_vorbereiten();
    load_series(bmpgegnerschuss3, 3, "data/fschock", 1, "x.png");
    bmpkristall1 = load_image("data/kristall1.png");
    bmpdrachenteil1 = load_image("data/drachenteil1.png");
    bmpdrachenschuss = load_image("data/turmschuss.png");
    bmpquadrat = load_image("data/quadrat.bmp");
    load_series(bmptotenkopf, 10, "data/tk", 1, ".png");
    load_series(bmptitel, 10, "data/u", 1, ".png");
    bmpstart = load_image("data/start.png");
    bmphighscore = load_image("data/highscore.png");
    bmpinfo = load_image("data/info.png");
    bmpquit = load_image("data/quit.png");
    bmpgameovertitel = load_image("data/gameovertitel.png");
    bmpmaus = load_image("data/maus.png");
    bmpshop = load_image("data/shopx.png");
    bmpbuttonok = load_image("data/shopax.png");
    bmpbuttonexit = load_image("data/shopbx.png");
    load_series(bmpshopschuss, 10, "data/shopschuss", 1, ".png");
    load_series(bmpshopschiff, 10, "data/shopschiff", 1, ".png");
    load_series(bmpshopschild, 10, "data/shopshield", 1, ".png");
    load_series(bmpshope, 10, "data/shope", 1, ".png");
    bmpdragon = load_image("data/drachenx.png");
    bmpbuttonokeingabe = load_image("data/buttonokeingabe.png");
    bmppfeiloben = load_image("data/pfeiloben2.png");
    bmppfeilunten = load_image("data/pfeilunten2.png");
    bmpbackground = load_image("data/bild1.jpg");
    bmpschiffstatus = load_image("data/schiffstatus.png");
}

bool open_fonts() {
    font = TTF_OpenFont(FONT_FILE, 9);
    fontbig = TTF_OpenFont(FONT_FILE, 26);
    fontanzeige = TTF_OpenFont(FONT_FILE, 12);
    if (font != nullptr && fontbig != nullptr && fontanzeige != nullptr) return true;
    // Without a font no screen can show its text; say where it was looked for.
    char* cwd = getcwd(nullptr, 0);
    std::fprintf(stderr, "orbalune: cannot open the font %s in %s: %s\n", FONT_FILE,
                 cwd != nullptr ? cwd : "the working directory", TTF_GetError());
    std::free(cwd);
    return false;
}

}  // namespace

bool load_files() {
    std::printf("lade Musik...\n");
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
    each_image([](SDL_Surface** handles, int count) {
        for (int i = 0; i < count; ++i) {
            SDL_FreeSurface(handles[i]);
            handles[i] = nullptr;
        }
    });
}
