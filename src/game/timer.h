// Millisecond stopwatch over SDL's tick counter; the frame cap measures each frame with it.
#pragma once

class Timer {
public:
    Timer();
    void start();
    void stop();
    void pause();
    void unpause();
    int get_ticks();
    bool is_started();
    bool is_paused();

private:
    int start_tick;
    int paused_tick;   // elapsed time frozen while paused
    bool pause_flag;
    bool start_flag;
};
