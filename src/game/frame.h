// The spine of the program: start-up, input, the block table of one frame and the frame cap.
#pragma once

#include "SDL.h"

// The event record the loop fills for every pending event.
extern SDL_Event event;
#ifdef ORBALUNE_GP2X
// The handheld's buttons arrive as joystick 0; opened once and never read directly.
extern SDL_Joystick* joystick;
#endif

enum FrameOutcome {
    FRAME_NEXT,         // go on with the next frame
    FRAME_QUIT,         // the menu's Quit acted: the program ends with status 0
    FRAME_FLIP_FAILED,  // the frame could not be presented: the program ends with status 1
};

// Everything before the first frame: libraries, media, highscore file, menu and its tune.
// False when the game cannot start (the reason is on standard error).
bool start_up();

// One frame: drain the events into the input flags, run the blocks, present the picture.
FrameOutcome frame();

// Only the block table of a frame (the part between the events and the flip).
FrameOutcome run_blocks();

// Turns one event into input flags (keyboard, or the handheld's joystick buttons).
void handle_event(const SDL_Event& e);

// Escape or Return: back to the menu, leaving the game as it stands.
void menueanheben();

// Moves the pointer of the button screens by the held directions.
void bewegemaus();

// Milliseconds to sleep after a frame whose work took `ticks`: the rest of the 50 ms,
// at least 1.
int frame_pause(int ticks);
