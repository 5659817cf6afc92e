/*
 * Forks a child that becomes the game, while the parent keeps its pid and the read end of a pipe
 * on its standard output. read_until collects that output, and wait reaps the child and clears the
 * pid, so the destructor kills only a child nobody has waited for.
 */
#include "support/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun::ProgramRun(const std::string& dir, const std::vector<std::string>& env) {
    // The emulator's words ("" natively), then the program.
    std::vector<std::string> words;
    std::istringstream emulator(ORBALUNE_EMULATOR);
    for (std::string w; emulator >> w;) words.push_back(w);
    words.push_back(ORBALUNE_BINARY);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        // Opened before the chdir, so that a relative `dir` still resolves from the test's own
        // directory.
        const int err = open((dir + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("HOME", dir.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // putenv runs after the setenv calls, so an extra entry can override HOME or a driver. It
        // keeps the pointer, and the strings in `env` last until the exec.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the exec failed; _exit keeps the child from running the test process's
        // exit handlers.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(out[1]);
    out_ = out[0];
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

std::string ProgramRun::read_until(const std::string& text) {
    char buf[256];
    // Searches everything read so far, so a text split over two reads is found too.
    while (read_.find(text) == std::string::npos) {
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;
        read_.append(buf, static_cast<size_t>(n));
    }
    return read_;
}

int ProgramRun::wait(int bound_s) {
    const int status = wait_for_child(pid_, bound_s);
    // A reaped pid may be reused by the system, so the destructor must not signal it.
    pid_ = -1;
    return status;
}

int wait_for_child(pid_t pid, int bound_s) {
    // Polled, so a program that never ends fails the test instead of hanging it.
    for (long waited_ms = 0; waited_ms < bound_s * 1000L; waited_ms += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}
