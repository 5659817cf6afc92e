#include "game/levels.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "SDL_mixer.h"

#include "actors/crystal.h"
#include "actors/dragon.h"
#include "actors/drones.h"
#include "actors/eggs.h"
#include "actors/frankenstein.h"
#include "actors/meteors.h"
#include "actors/mine.h"
#include "actors/skull.h"
#include "actors/wall.h"
#include "actors/waves.h"
#include "game/assets.h"
#include "game/startup.h"
#include "game/state.h"

namespace {

// One release: at this counter value, this call.
struct Freigabe {
    int zaehler;
    void (*aufruf)();
};

enum class Test { gleich, groesser };  // counter == grenze, or counter > grenze
enum class Ende { weiter, shop, sieg };   // next level, shop stop, victory

struct Levelblock {
    Mix_Music* const* musik;          // track started at counter 1, or none
    const char* hintergrund;          // background loaded at counter 1, or none
    std::vector<Freigabe> freigaben;  // several at one counter value run in this order
    bool eierwarten;                  // the call ends before the end test while an egg is present
    Test test;
    int grenze;
    const bool* boss;                 // the end waits while this flag is set, or none
    Ende ende;
    const char* shophintergrund;      // next level's background, loaded by the shop stop, or none
};

void ei_mitte() { initkillerei(220, 115, 200); }
void ei_oben() { initkillerei(220, 60, 200); }
void ei_vorne() { initkillerei(190, 115, 200); }
void ei_unten() { initkillerei(220, 170, 200); }
void mauer() { initmauergegner(160, 120); }
// The crystal has no spawn call: its flag starts it, and it clears the flag on leaving.
void kristall() { kristallaktiv = true; }

// What most later levels release, with a level's own releases after it.
std::vector<Freigabe> muster(std::initializer_list<Freigabe> danach = {}) {
    std::vector<Freigabe> f = {
        {500, initgegner}, {750, initgegner2}, {1000, initmine}, {1250, initgegner2},
        {1500, initgegner},
    };
    f.insert(f.end(), danach);
    return f;
}

// Short names for the table's end tests: "counter = N" and "counter > N".
const Test G = Test::gleich;
const Test U = Test::groesser;

// One row per level, level 1 first.
const std::vector<Levelblock>& skript() {
    static const std::vector<Levelblock> levels = {
        {&bgm1, nullptr, {{500, initgegner}},
         false, G, 1000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, {{500, initgegner}, {600, initmine}, {750, initgegner}},
         false, G, 1000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, {{500, initgegner}, {750, initgegner}, {1250, initgegner}},
         false, G, 1500, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr,
         {{500, initgegner}, {600, initmine}, {750, initgegner2}, {1250, initgegner}},
         false, G, 1500, nullptr, Ende::weiter, nullptr},
        // 5: the first egg; level 6 loads its own background
        {&bgm2, nullptr,
         {{500, initgegner}, {600, initmine}, {750, initgegner}, {800, initmine},
          {1250, initgegner2}, {1251, ei_mitte}},
         true, U, 1251, nullptr, Ende::shop, nullptr},
        {nullptr, "data/bild6.jpg",
         {{500, initgegner}, {750, initgegner}, {800, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr,
         {{500, initgegner}, {750, initgegner}, {800, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr,
         {{500, initgegner}, {750, initgegner2}, {1000, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        // 9: Frankenstein
        {nullptr, nullptr,
         {{500, initgegner}, {750, initgegner}, {900, initmine}, {1250, initgegner},
          {1500, initfranken}},
         false, U, 1500, &frankenaktiv, Ende::shop, "data/bild10.jpg"},
        {&bgm3, nullptr,
         {{500, initgegner}, {750, initgegner2}, {1000, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr,
         {{500, initgegner}, {750, initgegner}, {900, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr,
         {{500, initgegner2}, {750, initgegner2}, {1000, initmine}, {1250, initgegner},
          {1500, initgegner2}},
         false, G, 2500, nullptr, Ende::weiter, nullptr},
        // 13: the crystal
        {&bgm4, nullptr, muster({{1500, kristall}}),
         false, U, 1500, &kristallaktiv, Ende::shop, "data/bild14.jpg"},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        // 16: three eggs
        {&bgm5, nullptr, muster({{1501, ei_oben}, {1501, ei_vorne}, {1501, ei_unten}}),
         true, U, 1501, nullptr, Ende::shop, "data/bild17.jpg"},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        {&bgm6, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        // 19: the skull
        {nullptr, nullptr, muster({{1501, initschaedel}}),
         false, U, 1501, &schaedelaktiv, Ende::shop, "data/bild20.jpg"},
        {&bgm7, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        // 22: a wall right after the wave of 750 and of 1500
        {&bgm8, nullptr,
         {{500, initgegner}, {750, initgegner2}, {750, mauer}, {1000, initmine},
          {1250, initgegner2}, {1500, initgegner}, {1500, mauer}},
         false, U, 2000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        {&bgm9, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        {nullptr, nullptr, muster(), false, U, 2000, nullptr, Ende::weiter, nullptr},
        // 26: the final dragon after that counter's wave, then victory
        {&bgm10, nullptr, muster({{1500, initdragon}}),
         false, U, 2000, &dragonaktiv, Ende::sieg, nullptr},
    };
    return levels;
}

void neuerhintergrund(const std::string& pfad) {
    SDL_FreeSurface(bmpbackground);
    bmpbackground = load_image(pfad);
}

bool eiaktiv() {
    for (int i = 0; i < KILLEREI_SLOTS; ++i)
        if (killereiaktiv[i]) return true;
    return false;
}

void levelblock(const Levelblock& b) {
    // Every call of every level tops the meteor stream up.
    meteorinit();

    if (levelindexcounter == 1) {
        if (b.musik != nullptr) {
            // Halted first, so the track starts from its beginning.
            Mix_HaltMusic();
            Mix_PlayMusic(*b.musik, -1);
        }
        if (b.hintergrund != nullptr) neuerhintergrund(b.hintergrund);
    }

    for (const Freigabe& f : b.freigaben)
        if (f.zaehler == levelindexcounter) f.aufruf();

    if (b.eierwarten && eiaktiv()) return;

    const bool vorbei = b.test == Test::gleich
                            ? levelindexcounter == b.grenze
                            : levelindexcounter > b.grenze && (b.boss == nullptr || !*b.boss);
    if (!vorbei) return;

    switch (b.ende) {
        case Ende::weiter:
            level += 1;
            levelindexcounter = 0;
            neuerhintergrund("data/bild" + std::to_string(level) + ".jpg");
            break;
        case Ende::shop:
            // The shop's Exit raises the level.
            shopaktiv = true;
            levelindexcounter = 0;
            if (b.shophintergrund != nullptr) neuerhintergrund(b.shophintergrund);
            break;
        case Ende::sieg:
            gewonnen = true;
            break;
    }
}

}  // namespace

void levelberechnung() {
    const std::vector<Levelblock>& levels = skript();
    // Ascending, so a level that ends here runs the next level's block at counter 0.
    for (int n = 1; n <= static_cast<int>(levels.size()); ++n)
        if (level == n) levelblock(levels[n - 1]);
}
