// Driving whole frames from the tests: a click is fire held for one frame with the
// pointer at a given point.
#pragma once

#include "game/frame.h"

// Puts the pointer at (x, y), presses fire, runs one frame, and lets go of fire again
// (the release is taken from the queue at once, so no second frame runs).
FrameOutcome click_frame(double x, double y);

// Takes every pending event into the input flags without running a frame.
void drain_events();

// Runs n frames without input; stops early and returns the outcome if one is not
// FRAME_NEXT.
FrameOutcome run_frames(int n);
