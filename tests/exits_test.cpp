// How the process ends: its exact status on every way out, never a crash, and the
// signals that stop it.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "game/frame.h"
#include "game/menu.h"
#include "game/startup.h"
#include "game/state.h"
#include "support/program.h"
#include "support/scratch_dir.h"
#include "support/sdl_fixture.h"
#include "support/temp_home.h"

namespace {

// A live program ends within moments of a fatal signal; this only keeps a program that
// ignores it from hanging the suite.
const int EXIT_BOUND_S = 600;

// Key deletions for the reaping race to show on a thread library that has it (in the
// GP2X's emulated machine it showed in some runs of this many), few enough that a sound
// one, which asks its thread manager for every deletion, ends soon under emulation.
const int KEY_DELETES = 20000;

bool native() { return std::string(ORBALUNE_EMULATOR).empty(); }

std::string describe(int status) {
    if (status == -1) return "still running";
    if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "wait status " + std::to_string(status);
}

}  // namespace

// The real program without its font fails after the audio device is open: every start
// ends with status 1 and says where the font was looked for, never with a crash of a
// library thread on the way out. The exit race showed in a few starts of a hundred, so
// the program is started many times, a few at once (fewer under an emulator, where a
// start is slow).
TEST(StartUp, WithoutTheFontTheProgramEndsWithStatusOneAndSaysWhere) {
    const int at_once = 4;
    const int rounds = native() ? 60 : 6;
    ScratchDir scratch[at_once];
    for (const ScratchDir& s : scratch)
        ASSERT_EQ(symlink((std::string(ORBALUNE_SOURCE_DIR) + "/data").c_str(),
                          (s.path() + "/data").c_str()), 0);
    for (int round = 0; round < rounds; ++round) {
        std::unique_ptr<ProgramRun> programs[at_once];
        for (int p = 0; p < at_once; ++p) programs[p].reset(new ProgramRun(scratch[p].path()));
        for (int p = 0; p < at_once; ++p) {
            const std::string dir = scratch[p].path();
            const std::string out = programs[p]->read_until("never printed");
            const int status = programs[p]->wait(EXIT_BOUND_S);
            const std::string start = "start " + std::to_string(round * at_once + p) + ": ";
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << start << describe(status);
            ASSERT_EQ(out, "lade Musik...\nlade Grafik...\n") << start;
            const std::string err = read_file(dir + "/err.txt");
            ASSERT_NE(err.find("future.ttf"), std::string::npos) << start << err;
            ASSERT_NE(err.find(dir), std::string::npos) << start << err;
        }
    }
}

class Signals : public testing::TestWithParam<int> {};

// Ctrl+C and SIGTERM stop the real program; the window's close request does not (below).
TEST_P(Signals, StopTheProgramOnceItHasStarted) {
    const int sig = GetParam();
    GameDir dir;
    ProgramRun program(dir.path());
    // The second line comes after the window and audio are up, just before the menu.
    ASSERT_EQ(program.read_until("lade Grafik...\n"), "lade Musik...\nlade Grafik...\n");
    ASSERT_EQ(kill(program.pid(), sig), 0);
    const int status = program.wait(EXIT_BOUND_S);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << describe(status);
}

// The same signals while the menu runs and while a game runs: a child of the test starts
// up as the game does, runs its frames and says through a pipe when it is there.
TEST_P(Signals, StopTheMenuAndAGameInTheirFrames) {
    const int sig = GetParam();
    for (const bool in_game : {false, true}) {
        GameDir dir;
        int there[2];
        ASSERT_EQ(pipe(there), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(there[0]);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!start_up()) _exit(2);
            // What the menu's Start button does.
            if (in_game) menueaktiv = false;
            for (int n = 1;; ++n) {
                frame();
                if (n == 5 && write(there[1], "!", 1) != 1) _exit(3);
                SDL_Delay(frame_pause(0));
            }
        }
        close(there[1]);
        char c = 0;
        ASSERT_EQ(read(there[0], &c, 1), 1) << "the child did not get there";
        close(there[0]);
        ASSERT_EQ(kill(child, sig), 0);
        const int status = wait_for_child(child, EXIT_BOUND_S);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
            << (in_game ? "in a game: " : "on the menu: ") << describe(status);
    }
}

INSTANTIATE_TEST_SUITE_P(CtrlCAndTerm, Signals, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

// A program that shuts SDL down from a static object's destructor, made before SDL
// started its threads, still ends: the exit handlers run while the audio thread lives, so
// closing the audio joins a thread that can answer. (A C library that ended the threads
// first left the join waiting forever, a frozen screen on a handheld.)
TEST(ExitOrder, ShuttingDownFromAStaticDestructorEndsTheProcess) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        use_headless_sdl();
        struct ShutDownLast {
            ~ShutDownLast() {
                shut_down();
                // Done: the handlers inherited from the test process are not the child's.
                _exit(0);
            }
        };
        static ShutDownLast last;
        if (!start_up()) _exit(2);
        for (int i = 0; i < 3; ++i) frame();
        std::exit(0);
    }
    const int status = wait_for_child(child, EXIT_BOUND_S);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

namespace {

// Threads for the key test below: some that wake every millisecond until told to stop, so
// the threads take turns often, and some that keep starting and joining threads that end
// at once, so threads are reaped all the time.
struct ThreadCrowd {
    std::atomic<bool> stop{false};

    static void* wake_often(void* arg) {
        const ThreadCrowd* crowd = static_cast<ThreadCrowd*>(arg);
        while (!crowd->stop) usleep(1000);
        return nullptr;
    }
    static void* end_at_once(void*) { return nullptr; }
    static void* churn(void* arg) {
        const ThreadCrowd* crowd = static_cast<ThreadCrowd*>(arg);
        while (!crowd->stop) {
            pthread_t t;
            if (pthread_create(&t, nullptr, end_at_once, nullptr) == 0) pthread_join(t, nullptr);
        }
        return nullptr;
    }
};

}  // namespace

// On the way out the C++ runtime deletes a thread key right after SDL has joined its
// threads, while the thread library may still be reaping them. A thread library that
// cleared the deleted key in every thread by walking its list of threads beside the
// reaping read a thread whose memory was already gone: a crash at the game's end, now and
// then. Keys deleted over and over while threads end and are reaped leave the process
// whole.
TEST(ExitOrder, KeysDeletedWhileThreadsEndAndAreReapedLeaveTheProcessWhole) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static ThreadCrowd crowd;
        pthread_t living[8], churning[2];
        for (pthread_t& t : living)
            if (pthread_create(&t, nullptr, ThreadCrowd::wake_often, &crowd) != 0) _exit(2);
        for (pthread_t& t : churning)
            if (pthread_create(&t, nullptr, ThreadCrowd::churn, &crowd) != 0) _exit(2);
        for (int n = 0; n < KEY_DELETES; ++n) {
            pthread_key_t key;
            if (pthread_key_create(&key, nullptr) != 0 || pthread_key_delete(key) != 0) _exit(3);
        }
        crowd.stop = true;
        for (pthread_t t : churning) pthread_join(t, nullptr);
        for (pthread_t t : living) pthread_join(t, nullptr);
        _exit(0);
    }
    const int status = wait_for_child(child, EXIT_BOUND_S);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

class CloseRequest : public SdlTest {};

// The window's close button stays ignored: after it, the next frames run on, the menu's
// title keeps moving, a game goes on.
TEST_F(CloseRequest, ChangesNothingOnTheMenuOrInAGame) {
    load_media();
    menueaktiv = true;
    for (const bool in_game : {false, true}) {
        if (in_game) menueaktiv = false;
        const int title = menuetitely, counter = levelindexcounter;
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(frame(), FRAME_NEXT);
        EXPECT_EQ(menueaktiv, !in_game);
        if (in_game)
            EXPECT_NE(levelindexcounter, counter);
        else
            EXPECT_NE(menuetitely, title);
    }
}
