// What the caller of one of the lab's long operations holds over it: progress, cancellation and bounds.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

// Why work ended before its answer; `none` while it may go on.
enum class tLabStop { none, cancelled, deadline, memory };

// A few words for the stop, as a message can use them ("the time bound was reached").
const char* labStopText(tLabStop stop);

// How far a piece of work has come, as it reports between slices.
struct tLabProgress {
    const char* doing = "";  // what it is doing, a fixed text
    double fraction = -1.0;  // of the whole, from 0 to 1; below 0 when the whole is not known
    long plans = 0;          // plans played so far
};

// The memory the process uses now, in bytes, as its bound counts it: its address space (what
// `ulimit -v` limits), or under AddressSanitizer, whose shadow takes terabytes of address space,
// what it holds resident. 0 where it cannot be read.
std::size_t labMemoryInUse();
// Whether the process can hold its own address space to its bound (not under AddressSanitizer).
bool labCanLimitAddressSpace();

// Handed to every long operation. The bounds are wall-clock (a search on several threads keeps its
// budget) and address space (what `ulimit -v` limits), so an operation stops before the system
// stops it.
struct tLabControl {
    using Clock = std::chrono::steady_clock;

    // Called between slices of work, at most every `progressEvery`, on the caller's thread.
    std::function<void(const tLabProgress&)> onProgress;
    std::chrono::milliseconds progressEvery{200};
    // Set from anywhere (a button, a signal handler, another thread) to stop the work promptly.
    const std::atomic<bool>* cancel = nullptr;
    Clock::time_point deadline = Clock::time_point::max();
    std::size_t memoryCeiling = 0;  // bytes, as labMemoryInUse counts them; 0 for no ceiling

    // A control whose work ends `seconds` from now or past `memoryMiB` MiB (either 0 for no bound).
    static tLabControl bounded(double seconds, std::size_t memoryMiB);

    // The bound that stops work now, if any. Cheap enough to ask before every plan: the address
    // space is read at most every few milliseconds.
    tLabStop check() const { return check(Clock::now()); }
    tLabStop check(Clock::time_point now) const;

    // Work that keeps what it found in memory stops this far below the ceiling, so that what it
    // needs to report and the process's own allocations still fit.
    std::size_t memoryReserve() const;

private:
    mutable Clock::time_point nextMemoryRead_{};
    mutable tLabStop memoryStop_ = tLabStop::none;
};
