// Which effect sounds a call started: every effect gets its own long silent chunk, so its
// channel is still busy when the test looks. Needs the audio device (SdlTest).
#pragma once

#include "SDL_mixer.h"

// A fresh two-second silent chunk; lives until the test process ends.
Mix_Chunk* silent_chunk();
// Gives `laser`, `blast` and `cashsound` a chunk each.
void use_silent_effects();
// How many channels are playing this chunk.
int playing(Mix_Chunk* chunk);
