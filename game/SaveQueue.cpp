// The save queue: a worker that writes the newest text of each file, or writes between frames.
#include "game/SaveQueue.h"


namespace {

// Without a worker, writes wait this many frames for more edits (a drag's worth of them).
constexpr int kFramesToCoalesce = 20;

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;  // the page's one thread
#else
constexpr bool kThreads = true;
#endif

}  // namespace

// Keeps a reference to the folders, so they must outlive the queue. The worker starts in the body,
// once the members it uses are built.
tSaveQueue::tSaveQueue(const tPlayerFolders& folders) : folders_(folders) {
    if (kThreads) worker_ = std::thread([this] { work(); });
}

tSaveQueue::~tSaveQueue() {
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // With no worker to join, the destructor itself writes what is still pending.
        if (!kThreads) writeAll(lock);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void tSaveQueue::put(const std::string& name, std::string text) {
    put(name, [text = std::move(text)] { return text; });
}

void tSaveQueue::put(const std::string& name, std::function<std::string()> make) {
    {
        std::lock_guard lock(mutex_);
        pending_[name] = std::move(make);
    }
    wake_.notify_all();
}

// Takes the mutex held and returns with it held, but releases it while `make` runs and the disk is
// written, so put never waits for a write. An edit arriving meanwhile lands in pending_ and the
// loop takes it next round.
void tSaveQueue::writeAll(std::unique_lock<std::mutex>& lock) {
    while (!pending_.empty()) {
        std::map<std::string, std::function<std::string()>> batch;
        batch.swap(pending_);
        // Set before unlocking: pending_ is already empty while the batch is being written, and
        // flush must not return then.
        writing_ = true;
        lock.unlock();
        std::vector<tOutcome> finished;
        for (const auto& [name, make] : batch) finished.push_back({name, writeUserFile(folders_, name, make())});
        lock.lock();
        writing_ = false;
        outcomes_.insert(outcomes_.end(), finished.begin(), finished.end());
    }
    waited_ = 0;
    done_.notify_all();
}

void tSaveQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        writeAll(lock);
        if (stopping_ && pending_.empty()) return;
    }
}

void tSaveQueue::flush() {
    std::unique_lock lock(mutex_);
    if (!kThreads) return writeAll(lock);
    done_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void tSaveQueue::pump() {
    if (kThreads) return;
    std::unique_lock lock(mutex_);
    if (pending_.empty()) return;
    // A newer put does not restart the count, so a long drag is still written on every twentieth
    // call.
    if (++waited_ >= kFramesToCoalesce) writeAll(lock);
}

std::vector<tSaveQueue::tOutcome> tSaveQueue::takeOutcomes() {
    std::lock_guard lock(mutex_);
    std::vector<tOutcome> taken;
    taken.swap(outcomes_);
    return taken;
}
