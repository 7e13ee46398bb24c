// Deadline pacing: absolute tick times, so sleeping never accumulates drift and nothing spins.
#include "platform/sdl/FramePacer.h"
#include <chrono>
#include <thread>

namespace {

using tSteady = std::chrono::steady_clock;

double steadySeconds() { return std::chrono::duration<double>(tSteady::now().time_since_epoch()).count(); }

void sleepUntilSeconds(double when) {
    std::this_thread::sleep_until(
        tSteady::time_point(std::chrono::duration_cast<tSteady::duration>(std::chrono::duration<double>(when))));
}

}  // namespace

tFramePacer::tFramePacer(double framesPerSecond) : tFramePacer(framesPerSecond, steadySeconds, sleepUntilSeconds) {}

tFramePacer::tFramePacer(double framesPerSecond, tClock clock, tSleepUntil sleepUntil)
    : period(1.0 / framesPerSecond), clock(std::move(clock)), sleepUntil(std::move(sleepUntil)) {}

void tFramePacer::wait() {
    const double now = clock();
    if (!started || now - next > kResyncAfter) {
        // First frame, or back from a long stall (loading, a dragged window): no burst of catch-up.
        started = true;
        next = now + period;
    } else {
        next += period;
    }
    if (next > now) sleepUntil(next);
}
