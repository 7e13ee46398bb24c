// Writes the player's often-saved files off the frame: for each name only the newest text asked
// for is written (saves asked for faster than the disk takes them are coalesced), on a worker
// thread where there are threads, else between frames. Flushing, and the end of the queue, write
// everything asked for first, so a clean exit never loses the last edit.
#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "game/PlayerFolders.h"
#include "game/UserFiles.h"

class tSaveQueue {
public:
    explicit tSaveQueue(const tPlayerFolders& folders);
    ~tSaveQueue();
    tSaveQueue(const tSaveQueue&) = delete;
    tSaveQueue& operator=(const tSaveQueue&) = delete;

    // `text` to be kept as the player's file `name`, replacing any write of it still waiting.
    void put(const std::string& name, std::string text);
    // The same with the text made only when it is written, off the frame: `make` must own what it reads.
    void put(const std::string& name, std::function<std::string()> make);
    // Returns once everything asked for so far is written (or has failed).
    void flush();
    // Once a frame where there is no worker: writes what has waited long enough.
    void pump();

    struct tOutcome {
        std::string name;
        tUserWrite write;
    };
    // The writes finished since the last call, oldest first.
    std::vector<tOutcome> takeOutcomes();

private:
    void writeAll(std::unique_lock<std::mutex>& lock);
    void work();

    const tPlayerFolders& folders_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::map<std::string, std::function<std::string()>> pending_;
    std::vector<tOutcome> outcomes_;
    bool writing_ = false, stopping_ = false;
    int waited_ = 0;  // frames the oldest waiting write has waited (no worker)
    std::thread worker_;
};
