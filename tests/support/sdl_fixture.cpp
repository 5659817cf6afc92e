#include "support/sdl_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>


#include "game/assets.h"
#include "game/startup.h"
#include "game/state.h"

void use_headless_sdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(ORBALUNE_SOURCE_DIR) != 0) std::perror("chdir");
}

void SdlTest::SetUp() {
    use_headless_sdl();
    ASSERT_TRUE(init());
    ASSERT_NE(screen, nullptr);
}

void SdlTest::TearDown() { shut_down_sdl(); }

void shut_down_sdl() { shut_down(); }

namespace {

// Whatever a test left open, the test process ends as the game does: left running, the
// mixer's thread can call into a library that the process exit has already unloaded.
class ShutDownAtExit : public testing::Environment {
    void TearDown() override { shut_down(); }
};
testing::Environment* const shut_down_at_exit =
    testing::AddGlobalTestEnvironment(new ShutDownAtExit);

}  // namespace

void SdlTest::load_media() {
    // The progress lines are the game's; keep the test log readable.
    std::fflush(stdout);
    ASSERT_TRUE(load_files());
}

void push_key(SDLKey key, bool down) {
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void push_button(int button, bool down) {
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.jbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&e);
}

SDL_Color pixel_at(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const SDL_PixelFormat* f = surface->format;
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    switch (f->BytesPerPixel) {
        case 1: value = row[x]; break;
        case 2: value = reinterpret_cast<const Uint16*>(row)[x]; break;
        case 4: value = reinterpret_cast<const Uint32*>(row)[x]; break;
        default: break;
    }
    SDL_UnlockSurface(surface);
    SDL_Color c = {0, 0, 0, 0};
    SDL_GetRGB(value, const_cast<SDL_PixelFormat*>(f), &c.r, &c.g, &c.b);
    return c;
}
