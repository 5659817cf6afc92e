// Bringing SDL, the window, audio and fonts up, and the two drawing primitives.
#pragma once

#include <string>

#include "SDL.h"

// Starts SDL and its companions and opens window and audio. Returns false at the first
// failure, after naming it on standard error.
bool init();

// Loads an image and converts it to the display format with alpha; null when it fails.
SDL_Surface* load_image(const std::string& filename);

// Blits the whole source (or the clip part of it) with its top-left corner at (x, y).
void apply_surface(int x, int y, SDL_Surface* source, SDL_Surface* destination,
                   SDL_Rect* clip = nullptr);

// Frees what load_files loaded and shuts the libraries down. The game never calls it:
// Quit ends the process directly.
void clean_up();

// The last step of every way the process ends: closes the audio device and SDL, so no
// library thread is still running while the process unloads the libraries.
void shut_down();
