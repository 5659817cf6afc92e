// The real program, started from a test as a player starts it (through the target's
// emulator in a cross build), with its standard output in a pipe.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ProgramRun {
public:
    // Starts the program in `dir` with HOME there, the dummy drivers and the extra
    // NAME=VALUE entries; its standard error goes to dir/err.txt.
    explicit ProgramRun(const std::string& dir, const std::vector<std::string>& env = {});
    // Kills it if it still runs.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    pid_t pid() const { return pid_; }
    // Reads standard output until `text` has come or the program has closed it; returns
    // all that was read so far.
    std::string read_until(const std::string& text);
    // Waits for the end and returns the wait status; -1 if the program still runs after
    // `bound_s` seconds (it is killed then).
    int wait(int bound_s);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string read_;
};

// Waits for a child of this process as ProgramRun::wait does.
int wait_for_child(pid_t pid, int bound_s);
