// Headless SDL for the tests: dummy video and audio, the real 320x240x16 mode, the repo
// root as working directory (where data/ and the font are).
#pragma once

#include <gtest/gtest.h>

#include "SDL.h"

// Selects the dummy drivers and moves to the repo root; safe to call more than once.
void use_headless_sdl();

// A test that runs the real start-up: init (window, audio, fonts), optionally the media.
class SdlTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Closes audio and SDL: the mixer's thread must not outlive the libraries at exit.
    void TearDown() override;
    // Loads every image, tune, sound and the fonts, as the game does at start-up.
    void load_media();
};

// Stops audio and SDL; for tests that started the game without the fixture.
void shut_down_sdl();

// Pushes a key press or release into SDL's event queue.
void push_key(SDLKey key, bool down);
// Pushes a joystick button press or release.
void push_button(int button, bool down);

// Reads one pixel of a surface as red, green, blue.
SDL_Color pixel_at(SDL_Surface* surface, int x, int y);
