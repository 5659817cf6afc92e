// orbalune_bench: what one frame costs beyond the fixed work it must do, how long the game
// takes to show its menu, how much memory a run holds, and how evenly the 50 ms cap paces.
//
//   orbalune_bench                 the full table
//   orbalune_bench --quick         the same table from a few frames (for the smoke test)
//   orbalune_bench --worst-frames N   only N worst-case frames (for callgrind)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <vector>

#include "SDL.h"
#include "SDL_mixer.h"

#include "game/frame.h"
#include "game/gamestep.h"
#include "game/menu.h"
#include "game/state.h"
#include "game/timer.h"
#include "game/world.h"
#include "scene.h"

// Handed to posix_spawn() so that a child run inherits this process's environment, with the driver
// settings headless_environment() has put there.
extern char** environ;

namespace {

// All three are in the unit of the samples given to stats(): microseconds for frames, milliseconds
// for start-up and pacing.
struct Stats {
    double median, p99, mean;
};

// Takes the samples by value, so the sort leaves the caller's vector in the order it was measured.
// No samples give all zeros instead of a division by zero.
Stats stats(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count has no middle element, so the two around the middle are averaged: 1, 2, 3, 10
    // gives 2.5.
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    // Nearest-rank percentile, a measured value and not an interpolated one. For 20 samples 0.99 *
    // 20 = 19.8 rounds up to rank 20, so a quick run's p99 is simply its slowest frame.
    size_t k = static_cast<size_t>(std::ceil(0.99 * n));
    if (k < 1) k = 1;
    double sum = 0;
    for (double x : v) sum += x;
    return {median, v[k - 1], sum / n};
}

double us(long long ns) { return ns / 1000.0; }

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "orbalune_bench: %s\n", what);
    std::exit(1);
}

// Writes a line to the parent's pipe.
void report(int fd, const std::string& line) {
    // The newline ends the report: run_child() stops reading there and does not wait for the child
    // to exit.
    const std::string s = line + "\n";
    if (write(fd, s.data(), s.size()) < 0) std::exit(1);
}

void stop_game() {
    // The mixer's thread must stop before the process unloads the libraries.
    Mix_CloseAudio();
    SDL_Quit();
}

// ---- one worst-case frame, step and drawing timed apart --------------------------------

struct FrameTimes {
    long long step, draw;
};

// Kept out of line so that a profiler can charge the frame to a function of its own. The flip
// counts as drawing, as it does in floor_frame(), which keeps the two totals comparable. A null T
// runs the frame without recording times.
extern "C" __attribute__((noinline)) void bench_worst_case_frame(FrameTimes* t) {
    const long long t0 = now_ns();
    berechnungen();
    const long long t1 = now_ns();
    weltzeichnen();
    if (SDL_Flip(screen) == -1) fail("flip failed");
    const long long t2 = now_ns();
    if (t != nullptr) *t = {t1 - t0, t2 - t1};
}

long long floor_frame(const DrawList& list) {
    const long long t0 = now_ns();
    if (!draw_floor(list)) fail("flip failed");
    return now_ns() - t0;
}

// ---- the child runs ----------------------------------------------------------------------

int startup_child(int fd) {
    // The three times are sent raw, not as differences: now_ns() reads a clock shared by all
    // processes, so the parent can subtract its own spawn time from them.
    const long long t_main = now_ns();
    if (!start_up()) return 1;
    const long long t_ready = now_ns();
    if (frame() != FRAME_NEXT) return 1;
    const long long t_frame = now_ns();
    report(fd, std::to_string(t_main) + " " + std::to_string(t_ready) + " " +
                   std::to_string(t_frame));
    stop_game();
    return 0;
}

// Plays one press of the space key with the pointer at PX, PY. The press is queued before the
// frame that is to see it; the release stays in SDL's queue for a later frame.
void click(double px, double py) {
    xpos = px;
    ypos = py;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    frame();
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

int memory_child(int fd, bool quick) {
    // Divides the frame counts below: a quick run takes 20, 120, 60, 20 and 40 frames instead of
    // 100, 600, 300, 100 and 200.
    const int n = quick ? 5 : 1;
    if (!start_up()) return 1;
    for (int i = 0; i < 100 / n; ++i) frame();
    // Start: the game from level 1, fire held.
    click(startx + 10, starty + 10);
    feuer = true;
    for (int i = 0; i < 600 / n; ++i) {
        // Passing the current counter back leaves the level's clock running, so the level moves on
        // while the player cannot run out of lives.
        keep_scene_alive(levelindexcounter);
        frame();
    }
    // The heaviest scene, the shop and the victory screen.
    build_worst_case_scene();
    // Put back before each frame, so the scene stays at its fullest instead of thinning out as
    // actors die or leave the field.
    Snapshot full;
    full.take();
    for (int i = 0; i < 300 / n; ++i) {
        full.restore();
        frame();
    }
    shopaktiv = true;
    for (int i = 0; i < 100 / n; ++i) frame();
    shopaktiv = false;
    gewonnen = true;
    for (int i = 0; i < 200 / n; ++i) frame();
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    // The parent needs this line to be non-empty, but the figure in the table is the one wait4()
    // returns, which covers the child up to its exit.
    report(fd, std::to_string(r.ru_maxrss));
    stop_game();
    return 0;
}

// Runs this program with the given flag and a pipe for its report; returns the report
// line and the child's peak resident set in kB.
struct ChildRun {
    std::string line;
    long long spawned_ns, reported_ns;
    long maxrss_kb;
};

// Any failure in the child, seen as a non-zero exit, a signal or a missing report, ends the whole
// benchmark through fail().
ChildRun run_child(const char* flag, bool quick) {
    int p[2];
    if (pipe(p) != 0) fail("pipe");
    // The child gets the pipe's write end by number. pipe() sets no close-on-exec flag, so the
    // descriptor stays open under the same number in the new program. The string must live until
    // the spawn, since args keeps a pointer into it.
    const std::string fd = std::to_string(p[1]);
    std::vector<const char*> args = {"/proc/self/exe", flag, fd.c_str()};
    if (quick) args.push_back("--quick");
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, p[0]);
    // The child's loading lines would break up the table.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char self[4096];
    // readlink() does not terminate what it writes, hence the byte held back for the zero.
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) fail("cannot find the program's own path");
    self[len] = '\0';
    args[0] = self;

    ChildRun run;
    pid_t pid;
    run.spawned_ns = now_ns();
    if (posix_spawn(&pid, self, &actions, nullptr, const_cast<char* const*>(args.data()),
                    environ) != 0)
        fail("cannot spawn the child run");
    // The parent's copy of the write end must go before the read loop. While it is open, read()
    // would never see the end of the pipe, and a child that died without a report would hang the
    // benchmark.
    close(p[1]);
    char buf[256];
    std::string got;
    for (;;) {
        // A report may arrive in pieces, so they are gathered until a newline shows up or the pipe
        // ends.
        const ssize_t r = read(p[0], buf, sizeof buf);
        if (r <= 0) break;
        got.append(buf, static_cast<size_t>(r));
        if (got.find('\n') != std::string::npos) break;
    }
    run.reported_ns = now_ns();
    close(p[0]);
    int status = 0;
    rusage usage;
    // wait4() reports on this one child; getrusage(RUSAGE_CHILDREN) would give the largest of all
    // the children waited for so far.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        got.empty())
        fail("the child run failed");
    posix_spawn_file_actions_destroy(&actions);
    run.line = got.substr(0, got.find('\n'));
    run.maxrss_kb = usage.ru_maxrss;
    return run;
}

// ---- the table ---------------------------------------------------------------------------

struct Row {
    // A row without a target is information and prints no verdict; OK matters when a target is
    // set.
    std::string what;
    std::string value;
    std::string target;
    bool ok;
};
std::vector<Row> rows;

// F may hold at most two conversions, both for a double. Counts are therefore printed with %.0f,
// and B is ignored when F has a single conversion.
std::string fmt(const char* f, double a, double b = 0) {
    char s[128];
    std::snprintf(s, sizeof s, f, a, b);
    return s;
}

void row(const std::string& what, const std::string& value, const std::string& target = "",
         bool ok = true) {
    rows.push_back({what, value, target, ok});
}

void print_table(const char* title) {
    std::printf("\n%s\n", title);
    std::printf("%-46s %-30s %s\n", "measure", "result", "target");
    std::printf("%s\n", std::string(100, '-').c_str());
    for (const Row& r : rows)
        std::printf("%-46s %-30s %s%s\n", r.what.c_str(), r.value.c_str(), r.target.c_str(),
                    r.target.empty() ? "" : (r.ok ? "  ok" : "  MISSED"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    int worst_only = 0;
    int child_fd = -1;
    const char* child = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            quick = true;
        } else if (a == "--worst-frames" && i + 1 < argc) {
            worst_only = std::atoi(argv[++i]);
        } else if ((a == "--startup-child" || a == "--memory-child") && i + 1 < argc) {
            child = argv[i];
            child_fd = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--quick | --worst-frames N]\n", argv[0]);
            return 2;
        }
    }
    // Must come before start_up(), since SDL reads the driver variables when its subsystems open.
    // The child runs branch off after it for the same reason.
    headless_environment();
    if (child != nullptr && std::string(child) == "--startup-child")
        return startup_child(child_fd);
    if (child != nullptr) return memory_child(child_fd, quick);

    if (!start_up()) fail("start-up failed");

    Snapshot worst;
    build_worst_case_scene();
    worst.take();

    // Leaves before the table's scenes and child runs, so that a profile holds little besides
    // start-up and the asked-for frames.
    if (worst_only > 0) {
        for (int i = 0; i < worst_only; ++i) {
            worst.restore();
            bench_worst_case_frame(nullptr);
        }
        stop_game();
        return 0;
    }

    const int frames = quick ? 20 : 3000;

    // The floor draws what the game's drawing drew for this scene after its step; a check
    // that both pictures agree pixel for pixel keeps the two honest.
    worst.restore();
    bench_worst_case_frame(nullptr);
    // Taken after the frame, because the step moves actors before they are drawn; a list from
    // before it would hold other positions.
    const DrawList list = current_draw_list();
    std::vector<unsigned char> game_picture(static_cast<size_t>(screen->pitch) * screen->h);
    std::memcpy(game_picture.data(), screen->pixels, game_picture.size());
    // Wipes the game's picture first. Otherwise a blit missing from the list would leave the right
    // pixels standing and the comparison would still pass.
    SDL_FillRect(screen, nullptr, 0);
    draw_floor(list, false);
    const bool same_picture =
        std::memcmp(game_picture.data(), screen->pixels, game_picture.size()) == 0;

    // Interleaved, and the order swapped every frame, so drift and cache effects fall on
    // both alike.
    std::vector<double> step, draw, total, floor;
    // The first 50 rounds are thrown away, so a quick run makes 70 rounds and keeps 20.
    for (int i = 0; i < frames + 50; ++i) {
        FrameTimes t;
        long long f;
        // Outside both timings. One restore serves either order, because floor_frame() draws from
        // the list and changes no actor.
        worst.restore();
        if (i % 2 == 0) {
            bench_worst_case_frame(&t);
            f = floor_frame(list);
        } else {
            f = floor_frame(list);
            bench_worst_case_frame(&t);
        }
        if (i < 50) continue;  // warm-up
        step.push_back(us(t.step));
        draw.push_back(us(t.draw));
        total.push_back(us(t.step + t.draw));
        floor.push_back(us(f));
    }
    const Stats s_step = stats(step), s_draw = stats(draw), s_total = stats(total),
                s_floor = stats(floor);
    const double ratio = s_total.median / s_floor.median;

    // A typical late-game frame: level 26, the dragon, the meteor stream.
    build_late_game_scene();
    std::vector<double> late, late_step;
    int late_blits = 0;
    for (int i = 0; i < frames; ++i) {
        // The scene is not put back as the worst case is; it runs on from frame to frame, with
        // health and clock held. The number of actors therefore varies, and the count for the
        // table is taken halfway.
        keep_scene_alive(1600);
        FrameTimes t;
        bench_worst_case_frame(&t);
        late.push_back(us(t.step + t.draw));
        late_step.push_back(us(t.step));
        if (i == frames / 2) late_blits = current_draw_list().actor_blits;
    }
    const Stats s_late = stats(late), s_late_step = stats(late_step);

    // Start-up, each in a fresh process.
    std::vector<double> startup, startup_main, startup_load;
    for (int i = 0; i < (quick ? 1 : 9); ++i) {
        const ChildRun r = run_child("--startup-child", quick);
        long long t_main = 0, t_ready = 0, t_frame = 0;
        if (std::sscanf(r.line.c_str(), "%lld %lld %lld", &t_main, &t_ready, &t_frame) != 3)
            fail("bad start-up report");
        startup.push_back((t_frame - r.spawned_ns) / 1e6);
        startup_main.push_back((t_main - r.spawned_ns) / 1e6);
        startup_load.push_back((t_ready - t_main) / 1e6);
    }
    const Stats s_start = stats(startup);

    // Peak memory of a run through the menu, a game, the shop and the victory.
    const ChildRun mem = run_child("--memory-child", quick);
    // ru_maxrss is in kB on Linux: 49152 kB is exactly the 48 MB limit.
    const double mem_mb = mem.maxrss_kb / 1024.0;

    // The real cap, as main runs it, in the late-game scene.
    build_late_game_scene();
    const int paced = quick ? 10 : 200;
    // Besides the period: the frame's own work, and how much longer each pause slept
    // than it asked for.
    std::vector<double> period, work, oversleep;
    Timer fps;
    long long last = 0;
    // Periods run from one frame start to the next, so the loop goes one start further than the
    // frames it plays: 200 periods need 201 starts, and the last one only closes the final period.
    for (int i = 0; i <= paced; ++i) {
        keep_scene_alive(1600);
        fps.start();
        const long long t = now_ns();
        if (i > 0) period.push_back((t - last) / 1e6);
        last = t;
        if (i == paced) break;
        if (frame() != FRAME_NEXT) fail("the paced run left the game");
        const int pause = frame_pause(fps.get_ticks());
        const long long t_slept = now_ns();
        work.push_back((t_slept - t) / 1e6);
        SDL_Delay(pause);
        // Time really slept minus time asked for: a pause of 47 ms that takes 47.3 ms adds 0.3.
        oversleep.push_back((now_ns() - t_slept) / 1e6 - pause);
    }
    const Stats s_period = stats(period), s_work = stats(work), s_over = stats(oversleep);

    char title[160];
    std::snprintf(title, sizeof title,
                  "orbalune_bench: dummy video %dx%dx%d, %d frames per scene%s", SCREEN_WIDTH,
                  SCREEN_HEIGHT, SCREEN_BPP, frames, quick ? " (quick)" : "");
    // The 493 is plain text in the format and does not follow the slot constants; it needs
    // changing by hand when a pool's size changes.
    row("worst-case frame: actors drawn / slots", fmt("%.0f / 493", list.actor_blits));
    row("worst-case frame: floor picture identical", same_picture ? "yes" : "NO", "yes",
        same_picture);
    row("worst-case frame: step (berechnungen)", fmt("median %.0f us, p99 %.0f us", s_step.median,
                                                     s_step.p99));
    row("worst-case frame: drawing + flip", fmt("median %.0f us, p99 %.0f us", s_draw.median,
                                                s_draw.p99));
    row("worst-case frame: total", fmt("median %.0f us, p99 %.0f us", s_total.median, s_total.p99),
        "median <= 1500 us", s_total.median <= 1500);
    row("floor: same blits, texts, flip, no logic", fmt("median %.0f us, p99 %.0f us",
                                                       s_floor.median, s_floor.p99));
    // The verdict uses the unrounded ratio: 1.1504 prints as 1.150 and still misses.
    row("worst-case total / floor (medians)", fmt("%.3f", ratio), "<= 1.15", ratio <= 1.15);
    row("late-game frame (level 26, dragon): total", fmt("median %.0f us, p99 %.0f us",
                                                        s_late.median, s_late.p99));
    row("late-game frame: step; actors drawn", fmt("median %.0f us; %.0f", s_late_step.median,
                                                  late_blits));
    row("start-up to first menu frame", fmt("median %.1f ms (%.0f runs)", s_start.median,
                                            static_cast<double>(startup.size())),
        "<= 250 ms", s_start.median <= 250);
    row("  of which exec to main; start_up()", fmt("%.1f ms; %.1f ms", stats(startup_main).median,
                                                  stats(startup_load).median));
    row("peak resident memory (menu, game, shop, end)", fmt("%.1f MB", mem_mb), "<= 48 MB",
        mem_mb <= 48);
    // The mean has a lower bound too, so frames that come too early miss the target just like late
    // ones.
    row("frame period, 50 ms cap", fmt("mean %.2f ms, p99 %.2f ms", s_period.mean, s_period.p99),
        "mean 50.0-50.6, p99 <= 52",
        s_period.mean >= 50.0 && s_period.mean <= 50.6 && s_period.p99 <= 52);
    row("  frame work; pause overshoot (p99)", fmt("%.2f ms; %.2f ms", s_work.p99, s_over.p99));
    // A missed target shows in the table alone; the exit status stays 0.
    print_table(title);
    stop_game();
    return 0;
}
