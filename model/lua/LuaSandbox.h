// A Lua interpreter for one chapter: only the libraries a chapter needs, and budgets it cannot exceed.
#pragma once
#include <lua.hpp>
#include <chrono>
#include <cstddef>
#include <string>

// Chapters are data that players share, so every limit is far above what a real chapter uses
// (the shipped ones need under 0.1 % of each) and far below what would hurt the game.
struct tLuaLimits {
    long long instructions = 20'000'000;            // Lua VM steps, about a tenth of a second
    std::size_t memoryBytes = std::size_t{32} << 20;  // everything the interpreter allocates
    std::chrono::milliseconds time{5000};           // a backstop for slow library calls in a loop
    std::size_t patternBytes = 256;                 // the matcher recurses once per pattern item
    std::size_t subjectBytes = std::size_t{64} << 10;  // keeps matcher backtracking short
    std::size_t repBytes = std::size_t{1} << 20;    // string.rep's result
};

class tLuaSandbox {
public:
    explicit tLuaSandbox(const tLuaLimits& limits = {});
    ~tLuaSandbox();
    tLuaSandbox(const tLuaSandbox&) = delete;
    tLuaSandbox& operator=(const tLuaSandbox&) = delete;

    // Null only when the interpreter could not be created at all.
    lua_State* state() const { return L_; }

    // Which budget ran out, in words; empty when none did. Read from here rather than from the error
    // message, which a script can catch and replace.
    std::string stopReason() const;

    // Ends the budgets once the chapter has run: code that reads the tables afterwards outside a
    // protected call must not meet a budget error, which would abort the process.
    void lift();

    // The budget state, reached from the allocator and the hooks through the allocator's user data.
    struct Budget {
        tLuaLimits limits;
        std::size_t used = 0;
        long long steps = 0;
        std::chrono::steady_clock::time_point deadline;
        bool outOfMemory = false;
        bool outOfSteps = false;
        bool outOfTime = false;
        bool lifted = false;
    };

private:
    Budget budget_;
    lua_State* L_ = nullptr;
};
