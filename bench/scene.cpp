/*
 * Puts the game into repeatable heavy scenes and describes what such a scene draws, so that
 * programs can time or compare frames without a player. The scene builders reset the game, spawn
 * actors through the game's own init functions, run real steps to settle them and, for the worst
 * case, then fill the actor pools by hand. All of this works on the game's global variables, which
 * Snapshot copies out and back as raw bytes. current_draw_list() reads the same globals into a
 * list of blits and texts, and draw_floor() replays that list with no game logic. start_up() must
 * have run before a scene is built, since the builders load and draw images.
 */
#include "scene.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "SDL_ttf.h"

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
#include "game/gamestep.h"
#include "game/reset.h"
#include "game/startup.h"
#include "game/state.h"
#include "game/world.h"

void headless_environment() {
    // The last argument 0 keeps a value that is already set, so a caller can still choose another
    // driver from outside.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct stat st;
    // The game's data paths are relative. If the first background is not found from the current
    // directory, the process moves to the source tree; if that fails too, it says so and carries
    // on.
    if (stat("data/bild1.jpg", &st) != 0 && chdir(ORBALUNE_SOURCE_DIR) != 0)
        std::perror("orbalune_bench: cannot enter the repo root");
}

// The monotonic clock does not jump when the system time is set, and its values can be compared
// between processes on one machine, which the benchmark's start-up figures rely on.
long long now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

namespace {

// One global variable as a stretch of raw bytes. The order of the table below is also the layout
// of Snapshot::bytes, so take() and restore() must both walk it from front to back.
struct Region {
    void* p;
    size_t n;
};
// sizeof takes in a whole array but just the pointer of a pointer variable, so V must be the array
// or scalar itself. It must also be plain data, because it is restored with memcpy.
#define R(v) Region{static_cast<void*>(&(v)), sizeof(v)}

// Everything a game frame reads or writes that is plain data: the actors' globals and the
// player state. Surfaces, texts and streams are not part of a scene.
const Region regions[] = {
    R(kristallaktiv), R(kristallx), R(kristally), R(kristallindex),
    R(drachex), R(drachey), R(drachex1), R(drachey1), R(drachex2), R(drachey2),
    R(drachex3), R(drachey3), R(drachex4), R(drachey4), R(drachex5), R(drachey5),
    R(drachenaktiv), R(drachenindex), R(drachehochrunter), R(drachep1y), R(drachenschild),
    R(drachenbewegungscounter), R(drachenschussx), R(drachenschussy), R(drachenschussaktiv),
    R(dragonaktiv), R(dragonx), R(dragony), R(dragonindex), R(dragonschild),
    R(gegner2x), R(gegner2y), R(gegner2velocity), R(gegner2schild), R(gegner2richtung),
    R(gegner2aktiv),
    R(explosionx), R(explosiony), R(explosionindex), R(explosionaktiv),
    R(partikelx), R(partikely), R(partikelvelocityx), R(partikelvelocityy), R(partikelindex),
    R(partikelaktiv), R(cashx), R(cashy), R(cashindex), R(cashwert), R(cashaktiv),
    R(powerX), R(powerY), R(poweraktiv),
    R(killereix), R(killereiy), R(killereizielx), R(killereipositionwahr), R(killereischild),
    R(killereiindex), R(killereiindexcounter), R(killereiaktiv),
    R(gegnerschussx), R(gegnerschussy), R(gegnerschussrichtungx), R(gegnerschussrichtungy),
    R(gegnerschussindex), R(gegnerschussaktiv),
    R(gegnerschussx3), R(gegnerschussy3), R(gegnerschussrichtungx3), R(gegnerschussrichtungy3),
    R(gegnerschussindex3), R(gegnerschussaktiv3),
    R(minenschussx), R(minenschussy), R(minenschussxv), R(minenschussyv), R(minenschussindex),
    R(minenschussaktiv), R(minenschusscounter),
    R(frankenaktiv), R(frankenx), R(frankeny), R(frankenschild), R(frankenindex),
    R(frankenindexcounter),
    R(meteorx), R(meteory), R(meteorvelocity), R(meteorindex), R(meteoraktiv),
    R(meteorcashcounter),
    R(mineaktiv), R(minex), R(miney), R(mineschild), R(mineindex), R(mineindexcounter),
    R(schussx), R(schussy), R(schussindex), R(schussaktiv),
    R(schildaktiv), R(schildx), R(schildy), R(schildindex),
    R(schaedelaktiv), R(schaedelx), R(schaedely), R(schaedelschild), R(schaedelindex),
    R(schaedelpositionerreicht), R(schaedelkampf), R(schaedelaugeaktiv), R(augex), R(augey),
    R(augenvelocityx), R(augenvelocityy), R(augezielx), R(augeziely), R(schaedelaugex),
    R(schaedelaugey), R(schaedelaugenwurmx), R(schaedelaugenwurmy), R(schaedelaugenwurmaktiv),
    R(augenanschlussx), R(augenanschlussy),
    R(mauergegnerx), R(mauergegnery), R(mauergegneraktiv), R(mauergegnerschild),
    R(mauergegnerindexcounter), R(maueristfertig),
    R(gegnerx), R(gegnery), R(gegnervelocity), R(gegnerindex), R(gegnerschild), R(gegneraktiv),
    R(menueaktiv), R(infoaktiv), R(highscoreaktiv), R(eingabeaktiv), R(gameoveraktiv),
    R(shopaktiv), R(gewonnen),
    R(hoch), R(runter), R(rechts), R(links), R(feuer), R(xpos), R(ypos),
    R(punkte), R(geldbeutel), R(schild), R(leben), R(schusslevel), R(schildlevel),
    R(schussenergie), R(level), R(levelindexcounter), R(schiffindex),
};
#undef R

// A spot on the play field below the heads-up band, from rand().
float feld_x(int breite) { return float(rand() % (SCREEN_WIDTH - breite)); }
// The top 40 rows belong to the band. On a 240-row screen an image 20 high gets 40 + (0 to 179),
// so its top lies between 40 and 219 and its last row is still on screen.
float feld_y(int hoehe) { return float(40 + rand() % (SCREEN_HEIGHT - 40 - hoehe)); }

// With no menu, shop or end screen active, the next step is one of play. The keys are released
// too, so nothing held earlier steers the ship.
void spiel_frei() {
    menueaktiv = infoaktiv = highscoreaktiv = eingabeaktiv = gameoveraktiv = shopaktiv =
        gewonnen = false;
    hoch = runter = rechts = links = feuer = false;
}

void hintergrund(const char* pfad) {
    // The old surface dies here, and a DrawList holds bare surface pointers. A list made before a
    // scene is built must not be drawn afterwards, though its counts remain usable. The background
    // is not part of a Snapshot either.
    SDL_FreeSurface(bmpbackground);
    bmpbackground = load_image(pfad);
}

// A fresh game at level 26, its background up, the ship at (px, py) with a full gun.
void level26(float schuss, double px, double py) {
    // The reset comes first so that the values set below it stand.
    allesneu();
    spiel_frei();
    hintergrund("data/bild26.jpg");
    level = 26;
    schusslevel = schuss;
    schussenergie = 1000;
    xpos = px;
    ypos = py;
}

// Game frames without the flip, to bring a scene along.
void vorlauf(int frames, int clock) {
    // The clock is set back before each step, so the level stays at one moment while the actors
    // move, however many frames are run.
    for (int i = 0; i < frames; ++i) {
        keep_scene_alive(clock);
        berechnungen();
        weltzeichnen();
    }
}

}  // namespace

void Snapshot::take() {
    // Lets one Snapshot be taken again: the new state replaces the old one instead of being
    // appended.
    bytes.clear();
    for (const Region& r : regions) {
        const unsigned char* p = static_cast<const unsigned char*>(r.p);
        bytes.insert(bytes.end(), p, p + r.n);
    }
}

// Needs a take() before it: the copy reads the full size of all regions from bytes, without
// checking that they are there.
void Snapshot::restore() const {
    size_t at = 0;
    for (const Region& r : regions) {
        std::memcpy(r.p, bytes.data() + at, r.n);
        at += r.n;
    }
}

// Undoes a frame's damage to the player and the enemies, so that hits never add up over a long
// run. It must be called before each step, and it also sets the level's clock to CLOCK. The single
// bosses are refilled only while active; the pools are refilled in all slots, since the shield of
// an idle slot does no harm.
void keep_scene_alive(int clock) {
    schild = 100;
    leben = 99;
    gameoveraktiv = false;
    levelindexcounter = clock;
    if (frankenaktiv) frankenschild = 1000;
    if (schaedelaktiv) schaedelschild = 250;
    if (mineaktiv) mineschild = 1000;
    if (dragonaktiv) dragonschild = 300;
    for (int i = 0; i < KILLEREI_SLOTS; ++i) killereischild[i] = 1000;
    for (int i = 0; i < DRACHEN_SLOTS; ++i) drachenschild[i] = 1000;
    for (int i = 0; i < GEGNER_SLOTS; ++i) gegnerschild[i] = 1000;
    for (int i = 0; i < GEGNER2_SLOTS; ++i) gegner2schild[i] = 1000;
    for (int i = 0; i < MAUER_SLOTS; ++i) mauergegnerschild[i] = 1000;
}

// Works in two stages: the bosses first play real frames to reach their fight phases, then the
// pools are filled by hand. The other way round, the 300 frames would use up the shots, explosions
// and particles before the scene is ready.
void build_worst_case_scene() {
    level26(5, 20, 130);

    // Every boss at once, and the wall, brought into their fight phases.
    initfranken();
    initschaedel();
    initmine();
    initdragon();
    kristallaktiv = true;
    kristallindex = 0;
    for (int i = 0; i < KILLEREI_SLOTS; ++i) initkillerei(40 + 30 * i, 50 + 35 * i, 200);
    initmauergegner(160, 120);
    // 1600 lies past every release of level 26 and before its end test.
    vorlauf(300, 1600);

    // Then every slot of every pool live somewhere on the field. The player shots fly at
    // the right edge, where they stay on screen through the step and hit little: every
    // target then tests all 60 of them, and every slot is still there to be drawn.
    srand(4711);
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        schussaktiv[i] = true;
        // Gives x from 302 to 314.
        schussx[i] = float(302 + rand() % 13);
        schussy[i] = feld_y(5);
        schussindex[i] = 1 + i % 5;
    }
    for (int i = 0; i < EXPLOSION_SLOTS; ++i) {
        explosionaktiv[i] = true;
        explosionx[i] = feld_x(20);
        explosiony[i] = feld_y(20);
        explosionindex[i] = i % 3;
    }
    for (int i = 0; i < GEGNER_SLOTS; ++i) {
        gegneraktiv[i] = true;
        gegnerx[i] = feld_x(29);
        gegnery[i] = feld_y(27);
        gegnervelocity[i] = 1;
        gegnerindex[i] = i;
    }
    for (int i = 0; i < GEGNER2_SLOTS; ++i) {
        gegner2aktiv[i] = true;
        gegner2x[i] = feld_x(20);
        gegner2y[i] = feld_y(20);
        gegner2velocity[i] = 1;
        // The direction doubles as the index of the image in current_draw_list(), so the remainder
        // keeps it between 0 and 7.
        gegner2richtung[i] = i % 8;
    }
    poweraktiv = true;
    powerX = 200;
    powerY = 200;
    for (int i = 0; i < DRACHEN_SLOTS; ++i) {
        if (drachenaktiv[i]) continue;
        // The spare chains copy a live one, shifted.
        const int v = i % 6;
        // DX is chosen so that the copied head lands on a random spot: with the live head at 250
        // and a spot of 100 it is -150, and the copy's head comes to 100. The other five parts
        // move by the same amount, which keeps the chain's shape. DY shifts the copy by -20 to 19
        // rows from the live chain.
        const float dx = feld_x(60) - drachex[v], dy = float(rand() % 40 - 20);
        drachenaktiv[i] = true;
        drachex[i] = drachex[v] + dx;
        drachex1[i] = drachex1[v] + dx;
        drachex2[i] = drachex2[v] + dx;
        drachex3[i] = drachex3[v] + dx;
        drachex4[i] = drachex4[v] + dx;
        drachex5[i] = drachex5[v] + dx;
        drachey[i] = drachey[v] + dy;
        drachey1[i] = drachey1[v] + dy;
        drachey2[i] = drachey2[v] + dy;
        drachey3[i] = drachey3[v] + dy;
        drachey4[i] = drachey4[v] + dy;
        drachey5[i] = drachey5[v] + dy;
        drachenindex[i] = drachenindex[v];
        drachehochrunter[i] = drachehochrunter[v];
        // Shifted like the y positions, so that it keeps its distance to the copied chain.
        drachep1y[i] = drachep1y[v] + dy;
        drachenbewegungscounter[i] = drachenbewegungscounter[v];
    }
    // Fills two pools in one loop, the plain shots and those with the suffix 3, so both need at
    // least GEGNERSCHUSS_SLOTS slots.
    for (int i = 0; i < GEGNERSCHUSS_SLOTS; ++i) {
        gegnerschussaktiv[i] = gegnerschussaktiv3[i] = true;
        gegnerschussx[i] = feld_x(15);
        gegnerschussy[i] = feld_y(15);
        gegnerschussrichtungx[i] = -1;
        gegnerschussrichtungy[i] = 0.5f;
        gegnerschussindex[i] = i % 3;
        gegnerschussx3[i] = feld_x(20);
        gegnerschussy3[i] = feld_y(20);
        gegnerschussrichtungx3[i] = -1.5f;
        gegnerschussrichtungy3[i] = -0.5f;
        gegnerschussindex3[i] = i % 3;
    }
    schaedelaugeaktiv = true;
    for (int i = 0; i < AUGENWURM_SLOTS; ++i) {
        schaedelaugenwurmaktiv[i] = true;
        schaedelaugenwurmx[i] = feld_x(10);
        schaedelaugenwurmy[i] = feld_y(10);
    }
    for (int i = 0; i < MINENSCHUSS_SLOTS; ++i) {
        minenschussaktiv[i] = true;
        minenschussx[i] = feld_x(15);
        minenschussy[i] = feld_y(15);
        minenschussxv[i] = 0.75f;
        minenschussyv[i] = -0.75f;
        minenschussindex[i] = i % 3;
    }
    // Five pools share this loop: particles, meteors, dragon shots, cash and wall blocks. Each
    // needs at least PARTIKEL_SLOTS slots. The wall blocks are merely switched on, since the built
    // wall already has its positions.
    for (int i = 0; i < PARTIKEL_SLOTS; ++i) {
        partikelaktiv[i] = true;
        partikelx[i] = feld_x(10);
        partikely[i] = feld_y(10);
        partikelvelocityx[i] = 1;
        partikelvelocityy[i] = -1;
        partikelindex[i] = i % 4;
        meteoraktiv[i] = true;
        meteorx[i] = feld_x(21);
        meteory[i] = feld_y(18);
        meteorvelocity[i] = 1;
        meteorindex[i] = i % 4;
        drachenschussaktiv[i] = true;
        drachenschussx[i] = feld_x(5);
        drachenschussy[i] = feld_y(5);
        cashaktiv[i] = true;
        cashx[i] = feld_x(13);
        cashy[i] = feld_y(13);
        cashindex[i] = i % 15;
        cashwert[i] = 5;
        mauergegneraktiv[i] = true;
    }
    // Blocks 29 and 30 are not part of the built wall; they sit beside it.
    mauergegnerx[28] = mauergegnerx[0] + 48;
    mauergegnery[28] = mauergegnery[0];
    mauergegnerx[29] = mauergegnerx[0] - 48;
    mauergegnery[29] = mauergegnery[0];
    // Comes after the pools are filled, so the slots just switched on get full shields before the
    // scene is captured or stepped.
    keep_scene_alive(1600);
    // level26() released the key. It is among the regions, so a restored scene has fire held
    // again.
    feuer = true;
}

void build_late_game_scene() {
    // Plays the level's own release instead of filling the pools. One step from 1499 sets it off,
    // and the 200 frames after it run with the clock at 1600, past that point, so it does not fire
    // a second time.
    level26(3, 40, 130);
    // The level's own release at 1500 spawns the dragon and a wave.
    keep_scene_alive(1499);
    berechnungen();
    weltzeichnen();
    feuer = true;
    vorlauf(200, 1600);
}

// The order of the entries is the drawing order and has to match weltzeichnen(): where images
// overlap, the later one wins, and the benchmark compares both pictures byte by byte. A change to
// the game's drawing needs the same change here.
DrawList current_draw_list() {
    DrawList d;
    // The frame index of an idle slot may lie past its images: read only for a live one.
    auto blit = [&d](bool aktiv, float px, float py, SDL_Surface* const* bilder, int index) {
        if (aktiv) {
            // The cast drops the fraction towards zero: 12.9 becomes 12, and -0.5 becomes 0.
            d.blits.push_back({bilder[index], static_cast<int>(px), static_cast<int>(py)});
            ++d.actor_blits;
        }
    };
    // Pushed directly, like the ship and the band further down, so that actor_blits counts pool
    // and boss images alone.
    d.blits.push_back({bmpbackground, 0, 0});
    // All player shots share the image of the current gun level, so the list of images has one
    // entry and the index is 0.
    SDL_Surface* const schussbild[1] = {bmpschuss[static_cast<int>(schusslevel)]};
    // Shot and explosion of the same slot alternate, so explosion 0 lies under shot 1. Two
    // separate loops would stack them differently.
    for (int i = 0; i < SCHUSS_SLOTS; ++i) {
        blit(schussaktiv[i], schussx[i], schussy[i], schussbild, 0);
        blit(explosionaktiv[i], explosionx[i], explosiony[i], bmpexplosion, explosionindex[i]);
    }
    for (int i = 0; i < GEGNER_SLOTS; ++i) {
        blit(gegneraktiv[i], gegnerx[i], gegnery[i], &bmpgegner, 0);
        blit(gegner2aktiv[i], gegner2x[i], gegner2y[i], bmpgegner2, gegner2richtung[i]);
    }
    blit(poweraktiv, powerX, powerY, &bmppowerup, 0);
    for (int i = 0; i < KILLEREI_SLOTS; ++i)
        blit(killereiaktiv[i], killereix[i], killereiy[i], bmpkillerei, killereiindex[i]);
    for (int i = 0; i < DRACHEN_SLOTS; ++i) {
        const float* xs[] = {drachex, drachex1, drachex2, drachex3, drachex4, drachex5};
        const float* ys[] = {drachey, drachey1, drachey2, drachey3, drachey4, drachey5};
        // A live chain counts as six actors, all drawn with the same image.
        for (int k = 0; k < 6; ++k)
            blit(drachenaktiv[i], xs[k][i], ys[k][i], &bmpdrachenteil1, 0);
        blit(gegnerschussaktiv[i], gegnerschussx[i], gegnerschussy[i],
             bmpgegnerschuss, gegnerschussindex[i]);
        blit(gegnerschussaktiv3[i], gegnerschussx3[i], gegnerschussy3[i],
             bmpgegnerschuss3, gegnerschussindex3[i]);
    }
    blit(kristallaktiv, kristallx, kristally, &bmpkristall1, 0);
    blit(dragonaktiv, dragonx, dragony, &bmpdragon, 0);
    blit(frankenaktiv, frankenx, frankeny, bmpfrankenstein, frankenindexcounter);
    blit(schaedelaugeaktiv, augex, augey, &bmpschaedelauge, 0);
    for (int i = 0; i < AUGENWURM_SLOTS; ++i) {
        blit(schaedelaugenwurmaktiv[i], schaedelaugenwurmx[i], schaedelaugenwurmy[i],
             &bmpschaedelteil, 0);
        blit(minenschussaktiv[i], minenschussx[i], minenschussy[i],
             bmpminenschuss, minenschussindex[i]);
    }
    blit(schaedelaktiv, schaedelx, schaedely, &bmpschaedel, 0);
    blit(mineaktiv, minex, miney, bmpmine, mineindex);
    blit(schildaktiv, schildx, schildy, bmpxschild, schildindex);
    for (int i = 0; i < PARTIKEL_SLOTS; ++i) {
        blit(partikelaktiv[i], partikelx[i], partikely[i], bmppartikel, partikelindex[i]);
        blit(meteoraktiv[i], meteorx[i], meteory[i], bmpmeteor, meteorindex[i]);
        blit(drachenschussaktiv[i], drachenschussx[i], drachenschussy[i], &bmpdrachenschuss,
             0);
        blit(cashaktiv[i], cashx[i], cashy[i], bmpcash, cashindex[i]);
        blit(mauergegneraktiv[i], mauergegnerx[i], mauergegnery[i], &bmpquadrat, 0);
    }
    d.blits.push_back({bmpschiff[schiffindex], static_cast<int>(xpos), static_cast<int>(ypos)});
    d.blits.push_back({bmpschiffstatus, 0, 0});

    auto text = [](const char* label, auto wert) {
        // A stream writes a whole floating-point value as 5, where std::to_string would write
        // 5.000000 and change the picture.
        std::stringstream s;
        s << label << wert;
        return s.str();
    };
    d.texts = {{text("Punkte: ", punkte), 13, 6},         {text("Cash: ", geldbeutel), 13, 14},
               {text("Shield: ", schild), 13, 22},        {text("Level: ", level), 95, 6},
               {text("PwSht: ", schusslevel), 95, 14},    {text("Extlife: ", leben), 95, 22}};
    // A segment shows once its lower bound is passed: a shield of 90 lights nine (90 > 80, but not
    // 90 > 90), 91 lights the tenth, and 0 or less lights none.
    for (int k = 0; k < 10; ++k)
        if (schild > 10 * k) d.bars.push_back({bmpschildanzeige, 205 + 10 * k, 6});
    // The same rule in steps of 100: an energy of 150 lights two segments, 1000 all ten.
    for (int k = 0; k < 10; ++k)
        if (schussenergie > 100 * k) d.bars.push_back({bmpschussanzeige, 152 + 4 * k, 12});
    return d;
}

// The images go first, then texts, then bar segments, so the last two lie on top of the band. With
// FLIP false the picture is left in the screen surface for a comparison and the result is true.
bool draw_floor(const DrawList& list, bool flip) {
    for (const Blit& b : list.blits) apply_surface(b.x, b.y, b.image, screen);
    for (const TextBlit& t : list.texts) {
        // Rendered anew on each call and freed at once, so the cost of making the texts is part of
        // the floor.
        SDL_Surface* s = TTF_RenderText_Solid(font, t.text.c_str(), textColor);
        apply_surface(t.x, t.y, s, screen);
        SDL_FreeSurface(s);
    }
    for (const Blit& b : list.bars) apply_surface(b.x, b.y, b.image, screen);
    return !flip || SDL_Flip(screen) != -1;
}
