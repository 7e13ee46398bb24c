// The bounds of the lab's work: cancellation, a wall-clock deadline and an address-space ceiling.
#include "lab/LabControl.h"
#include <algorithm>
#include <cstdio>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace {

// The address space is read from /proc, a few microseconds a time: this often is enough to catch
// a search that grows by megabytes a second well before the ceiling.
constexpr std::chrono::milliseconds kMemoryReadEvery{5};

}  // namespace

const char* labStopText(tLabStop stop) {
    switch (stop) {
    case tLabStop::none: return "not stopped";
    case tLabStop::cancelled: return "cancelled";
    case tLabStop::deadline: return "time bound";
    case tLabStop::memory: return "memory bound";
    }
    return "not stopped";
}

#if defined(__SANITIZE_ADDRESS__)
#define VELDRANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDRANE_UNDER_ASAN 1
#endif
#endif

bool labCanLimitAddressSpace() {
#ifdef VELDRANE_UNDER_ASAN
    return false;
#else
    return true;
#endif
}

std::size_t labMemoryInUse() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long size = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%lu %lu", &size, &resident) != 2) size = resident = 0;
        std::fclose(f);
    }
    const unsigned long pages = labCanLimitAddressSpace() ? size : resident;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
#endif
}

tLabControl tLabControl::bounded(double seconds, std::size_t memoryMiB) {
    tLabControl control;
    if (seconds > 0)
        control.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    control.memoryCeiling = memoryMiB << 20;
    return control;
}

std::size_t tLabControl::memoryReserve() const {
    // An eighth, between 16 and 64 MiB: the report, a message and the allocator's own growth.
    return std::clamp(memoryCeiling / 8, std::size_t{16} << 20, std::size_t{64} << 20);
}

tLabStop tLabControl::check(Clock::time_point now) const {
    if (cancel && cancel->load(std::memory_order_relaxed)) return tLabStop::cancelled;
    if (now >= deadline) return tLabStop::deadline;
    if (memoryCeiling > 0 && memoryStop_ == tLabStop::none && now >= nextMemoryRead_) {
        nextMemoryRead_ = now + kMemoryReadEvery;
        const std::size_t used = labMemoryInUse();
        if (used + memoryReserve() >= memoryCeiling) memoryStop_ = tLabStop::memory;
    }
    return memoryStop_;
}
