// Holds a steady frame rate by sleeping until deadlines, with or without vertical sync.
#pragma once
#include <functional>

class tFramePacer {
public:
    using tClock = std::function<double()>;             // seconds, monotonic
    using tSleepUntil = std::function<void(double)>;    // returns at or after that time

    // A frame later than this behind its deadline gives up catching up and starts afresh.
    static constexpr double kResyncAfter = 0.25;

    explicit tFramePacer(double framesPerSecond = 60.0);
    tFramePacer(double framesPerSecond, tClock clock, tSleepUntil sleepUntil);

    // Returns at the next tick. Lateness carries over: a late frame shortens the next wait.
    void wait();
    double deadline() const { return next; }

private:
    double period;
    tClock clock;
    tSleepUntil sleepUntil;
    double next = 0.0;
    bool started = false;
};
