#include "support/sound_probe.h"

#include "game/assets.h"

namespace {
// Kept in plain arrays so they stay reachable (and unfreed) until the process ends.
const int MAX_CHUNKS = 16;
Uint8* buffers[MAX_CHUNKS];
Mix_Chunk* chunks[MAX_CHUNKS];
int made = 0;
}  // namespace

Mix_Chunk* silent_chunk() {
    if (made == MAX_CHUNKS) return nullptr;
    // 44100 Hz, 16-bit stereo: 4 bytes a sample frame, two seconds.
    const Uint32 bytes = 44100 * 4 * 2;
    buffers[made] = new Uint8[bytes]();
    chunks[made] = Mix_QuickLoad_RAW(buffers[made], bytes);
    return chunks[made++];
}

void use_silent_effects() {
    laser = silent_chunk();
    blast = silent_chunk();
    cashsound = silent_chunk();
}

void SoundTest::SetUp() {
    SdlTest::SetUp();
    // A paused device mixes nothing, so a started chunk stays on its channel however long
    // this machine takes to look.
    SDL_PauseAudio(1);
    use_silent_effects();
}

void SoundTest::TearDown() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
}

int playing(Mix_Chunk* chunk) {
    int n = 0;
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) ++n;
    return n;
}
