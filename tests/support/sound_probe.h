// Which effect sounds a call started: every effect gets its own silent chunk, and the
// audio device is paused, so its channel is still busy when the test looks. Needs the
// audio device (SdlTest).
#pragma once

#include "SDL_mixer.h"
#include "support/sdl_fixture.h"

// The real start-up with the effects made silent, and the audio device closed at the end:
// left open, the mixing thread can still run while the process unloads its libraries.
class SoundTest : public SdlTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A fresh two-second silent chunk; lives until the test process ends.
Mix_Chunk* silent_chunk();
// Gives `laser`, `blast` and `cashsound` a chunk each.
void use_silent_effects();
// How many channels are playing this chunk.
int playing(Mix_Chunk* chunk);
