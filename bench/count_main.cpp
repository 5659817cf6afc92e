// orbalune_count: runs one stretch of the game between calls of count_mark(), so that an
// instruction counter outside the program (tools/count/insn-count.c under qemu) can tell
// what that stretch costs on the target. scripts/count-instructions.sh runs it.
//
//   orbalune_count startup         start-up and the first menu frame, then mark 1
//   orbalune_count music FILE...   mark 1, every file decoded through SDL_mixer, mark 2;
//                                  prints "seconds S", the audio decoded
//   orbalune_count worst N         worst-case frames: a few to settle, mark 1, N frames,
//   orbalune_count late N          mark 2, the N scene resets alone, mark 3 (late: the
//                                  typical late-game scene)
//
// Between the marks nothing runs by wall time: SDL's timer thread is stopped and the
// mixer's thread waits on the audio lock, so a count does not depend on the machine's speed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SDL.h"
#include "SDL_mixer.h"

#include "game/frame.h"
#include "game/startup.h"
#include "scene.h"

namespace {
volatile int last_mark;
}

// The counter notes its running total whenever this function starts; the script finds
// it in the symbol table. The store keeps it distinct from every other function.
extern "C" __attribute__((noinline, used)) void count_mark(int k) { last_mark = k; }

namespace {

// Frames run before mark 1, so that caches filled once (glyphs, free channels taken)
// drop out of the count.
const int SETTLE_FRAMES = 5;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "orbalune_count: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

// SDL 1.2 ticks its timer thread every millisecond while the timer is up; the game reads
// only SDL_GetTicks, which works without it. The mixer's thread decodes music by wall
// time; holding the audio lock stops it at its next callback (the lock is recursive, so
// the game's own Mix_ calls still pass). Music and channels stop, so every count starts
// from the same mixer state.
void hold_wall_clock_work() {
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    SDL_LockAudio();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

// The mixer's thread must get the lock back, or closing the audio waits for it forever.
void finish() {
    SDL_UnlockAudio();
    shut_down();
}

int count_startup() {
    if (!start_up()) return 1;
    if (frame() != FRAME_NEXT) fail("the first menu frame failed");
    count_mark(1);
    shut_down();
    return 0;
}

int count_music(int files, char** paths) {
    if (!init()) return 1;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const double bytes_per_second = double(freq) * channels * (format & 0xff) / 8;
    hold_wall_clock_work();
    double seconds = 0;
    count_mark(1);
    for (int i = 0; i < files; ++i) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(paths[i], "rb"), 1);
        if (chunk == nullptr) fail(paths[i]);
        seconds += chunk->alen / bytes_per_second;
        Mix_FreeChunk(chunk);
    }
    count_mark(2);
    finish();
    std::printf("seconds %.3f\n", seconds);
    return 0;
}

int count_frames(bool worst, int n) {
    if (!start_up()) return 1;
    // Held before the scene is built: what the mixer's thread allocates while it decodes
    // would leave the heap, and so the cost of the game's allocations, to timing.
    hold_wall_clock_work();
    // Start-up seeds rand() from the clock; the scenes are built from it.
    srand(1);
    Snapshot scene;
    if (worst) {
        build_worst_case_scene();
        scene.take();
    } else {
        build_late_game_scene();
    }
    // What the benchmark does before each frame: the worst case is put back whole, the
    // late game only kept from ending.
    auto reset = [&] {
        if (worst)
            scene.restore();
        else
            keep_scene_alive(1600);
    };
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        reset();
        frame();
    }
    count_mark(1);
    for (int i = 0; i < n; ++i) {
        reset();
        if (frame() != FRAME_NEXT) fail("a counted frame failed");
    }
    count_mark(2);
    for (int i = 0; i < n; ++i) reset();
    count_mark(3);
    finish();
    return 0;
}

[[noreturn]] void usage(const char* self) {
    std::fprintf(stderr, "usage: %s startup | music FILE... | worst N | late N\n", self);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage(argv[0]);
    headless_environment();
    const std::string mode = argv[1];
    if (mode == "startup" && argc == 2) return count_startup();
    if (mode == "music" && argc > 2) return count_music(argc - 2, argv + 2);
    if ((mode == "worst" || mode == "late") && argc == 3 && std::atoi(argv[2]) > 0)
        return count_frames(mode == "worst", std::atoi(argv[2]));
    usage(argv[0]);
}
