// Scenes for the benchmark and the screenshots: the game's globals set to a chosen moment,
// kept as a snapshot that can be put back before every frame.
#pragma once

#include <string>
#include <vector>

#include "SDL.h"

// Dummy video and audio unless the caller chose drivers, and the repo root (where data/
// and the font are) as working directory.
void headless_environment();

// Nanoseconds on CLOCK_MONOTONIC: one clock for this process and its children.
long long now_ns();

// Every actor global and the player state, copied byte for byte. Fixed-size data only.
class Snapshot {
public:
    void take();
    void restore() const;

private:
    std::vector<unsigned char> bytes;
};

// Every pool slot and every single actor active and on the screen, at level 26 with the
// bosses in their fight phases, the ship alive and firing. Needs start_up() first. Leaves
// the game running (no screen flag set).
void build_worst_case_scene();

// Level 26 after the dragon's entry: the dragon, the meteor stream of that level, the
// ship firing; whatever the level script and the fight leave on screen.
void build_late_game_scene();

// Keeps a running scene from ending: shields, lives and the bosses' hit points topped up
// and the level clock held, so the level neither ends nor changes.
void keep_scene_alive(int clock);

// The drawing of one game frame as a plain list: what weltzeichnen blits, in its order,
// for the state the game step left.
struct Blit {
    SDL_Surface* image;
    int x, y;
};
struct TextBlit {
    std::string text;
    int x, y;
};
struct DrawList {
    std::vector<Blit> blits;      // background, every actor, the ship, the heads-up frame
    std::vector<TextBlit> texts;  // the six heads-up texts
    std::vector<Blit> bars;       // shield and shot-energy segments
    int actor_blits = 0;          // of the blits, those of actors (not background, ship, frame)
};
DrawList current_draw_list();

// The same picture with no game logic: the blits, the six texts rendered and freed, the
// flip. Returns false when the flip failed.
bool draw_floor(const DrawList& list, bool flip = true);
