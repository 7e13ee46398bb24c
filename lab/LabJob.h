// A long operation of the lab as a job that works in slices, so that a caller without threads (the
// browser build, a game frame) can run it a few milliseconds at a time and show its progress.
#pragma once
#include <exception>
#include <optional>
#include <utility>
#include "lab/LabControl.h"

// The browser build's library has coroutines only under their older, experimental name.
#if __has_include(<coroutine>)
#include <coroutine>
namespace labCoroutines = std;
#else
#include <experimental/coroutine>
namespace labCoroutines = std::experimental;
// That compiler warns at every coroutine that the name will go; with this library it is the only one.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

// The work is a coroutine returning tLabJob<Result>. At each point where it may pause it writes
//     if (const tLabStop stop = co_yield tLabProgress{...}; stop != tLabStop::none) ... co_return partial;
// and ends with `co_return result`. The job starts paused; `step` and `run` drive it.
template <class Result>
class tLabJob {
public:
    struct promise_type;
    using Handle = labCoroutines::coroutine_handle<promise_type>;

    // What a pause hands back to the work: the bound that stops it, if any.
    struct Pause {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        tLabStop await_resume() const noexcept { return promise->stop; }
    };

    struct promise_type {
        std::optional<Result> result;
        std::exception_ptr error;
        tLabProgress progress;
        tLabStop stop = tLabStop::none;

        tLabJob get_return_object() { return tLabJob(Handle::from_promise(*this)); }
        labCoroutines::suspend_always initial_suspend() noexcept { return {}; }
        labCoroutines::suspend_always final_suspend() noexcept { return {}; }
        Pause yield_value(const tLabProgress& now) noexcept {
            progress = now;
            return {this};
        }
        void return_value(Result value) { result = std::move(value); }
        void unhandled_exception() { error = std::current_exception(); }
    };

    tLabJob(tLabJob&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    tLabJob& operator=(tLabJob&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    tLabJob(const tLabJob&) = delete;
    tLabJob& operator=(const tLabJob&) = delete;
    ~tLabJob() { destroy(); }

    bool finished() const { return !handle_ || handle_.done(); }
    const tLabProgress& progress() const { return handle_.promise().progress; }

    // Works up to the next pause, telling the work `stop`; true once the work has ended. An
    // exception the work threw (std::bad_alloc, say) comes out here.
    bool advance(tLabStop stop) {
        if (finished()) return true;
        handle_.promise().stop = stop;
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
        return handle_.done();
    }

    // Works for about `slice` (at least to one pause), then reports progress when it is due. Every
    // pause asks `control` whether a bound stops the work. True once the work has ended.
    bool step(const tLabControl& control, std::chrono::milliseconds slice) {
        auto now = tLabControl::Clock::now();
        const auto until = now + slice;
        while (!advance(control.check(now)) && (now = tLabControl::Clock::now()) < until) {
        }
        if (control.onProgress && !finished() && tLabControl::Clock::now() >= nextReport_) {
            nextReport_ = tLabControl::Clock::now() + control.progressEvery;
            control.onProgress(progress());
        }
        return finished();
    }

    // The whole work, blocking; its result, which says itself whether a bound cut it short.
    Result run(const tLabControl& control) {
        while (!step(control, control.progressEvery)) {
        }
        return take();
    }

    // The result of ended work.
    Result take() { return std::move(*handle_.promise().result); }

private:
    explicit tLabJob(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    tLabControl::Clock::time_point nextReport_{};
};

// Runs `inner` to its end from inside another job's work, pausing where it pauses and passing on
// the stop the outer work was told. Use as: LAB_AWAIT(stop, inner);
#define LAB_AWAIT(stop, inner)                                   \
    while (!(inner).advance(stop)) stop = co_yield (inner).progress()
