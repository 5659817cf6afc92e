// Stand-in media for the tests of play: solid sprites, numbered level backgrounds and a
// looping tune, all made here so the tests need none of the game's asset files.
#pragma once

#include <string>

#include "SDL.h"
#include "SDL_mixer.h"

// A w x h surface in the display format filled with one colour (needs the video mode).
SDL_Surface* solid_surface(int w, int h, Uint8 r, Uint8 g, Uint8 b);

// Opens the three game fonts from the repo root, as start-up does.
bool open_game_fonts();

// A scratch directory holding data/bild1.jpg ... data/bild26.jpg, each image as wide as its
// level number, so a loaded background tells which file it came from. While it lives it
// is the working directory.
class LevelBackgrounds {
public:
    LevelBackgrounds();
    ~LevelBackgrounds();
    LevelBackgrounds(const LevelBackgrounds&) = delete;
    LevelBackgrounds& operator=(const LevelBackgrounds&) = delete;

    // The level whose file a surface was loaded from (its width), 0 for none.
    static int level_of(SDL_Surface* background);

private:
    std::string dir_;
    std::string previous_;
};

// A short silent tune that can be played in a loop (needs the audio device).
Mix_Music* load_test_tune();
