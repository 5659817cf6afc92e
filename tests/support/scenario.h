// Driving whole frames from the tests: a click is fire held for one frame with the
// pointer at a given point.
#pragma once

#include "game/frame.h"
#include "support/sdl_fixture.h"

// Puts the pointer at (x, y), presses fire, runs one frame, and lets go of fire again
// (the release is taken from the queue at once, so no second frame runs).
FrameOutcome click_frame(double x, double y);

// Pushes a key press or release; the handheld build gets the button that does the same
// (arrows, fire, Escape as button 8).
void push_input(SDLKey key, bool down);

// Takes every pending event into the input flags without running a frame.
void drain_events();

// Runs n frames without input; stops early and returns the outcome if one is not
// FRAME_NEXT.
FrameOutcome run_frames(int n);

// Any of the seven screen flags set (none set: the game step runs).
bool any_screen();

// A plain surface of one colour, to stand in for an image the tests look for on screen.
SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b);
// Puts such a surface in place of a loaded image, freeing the image it replaces.
void stand_in(SDL_Surface*& handle, int w, int h, Uint8 r, Uint8 g, Uint8 b);

// The program as start-up leaves it: media loaded, the table read from a fresh HOME
// (the built-in one), 5 lives, level 1, 500 cash, the menu laid out and up.
class ScreenTest : public SdlTest {
protected:
    void SetUp() override;
    // Closes the audio device: left open, SDL's audio thread can call into the mixer
    // while the process tears it down at exit.
    void TearDown() override;
    // Only the menu up, every other screen flag clear.
    void back_to_menu();
};
