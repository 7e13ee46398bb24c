// Chapters loaded in a child process: the same chapter as in this process, and an end on time for
// scripts that no budget inside the interpreter can stop.
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>
#include <chrono>
#include <filesystem>
#include <fstream>
#include "model/ChapterProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELDRANE_SOURCE_DIR;

const std::string kTables =
    "intro = {{1, 'hi'}} outro = {} cities = {{'A', 10, 20, 1, 1}, {'B', 90, 20, 1, 1}}\n"
    "profiles = {{}, {}} famines = {} wincondition = {} arrowtypes = {both = true}\n";

std::string scratchChapter(const std::string& name, const std::string& source) {
    const fs::path folder = fs::temp_directory_path() / ("veldrane-child-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << source;
    return (folder / name).string();
}

TEST(ChapterInAChild, GivesTheSameChapterAsInThisProcess) {
    for (const fs::path& path : {kSource / "level/level1.lua", kSource / "level/level20.lua",
                                 kSource / "tests/model/hostile/famine_numbering.lua",
                                 kSource / "tests/model/hostile/all_nan.lua",
                                 kSource / "tests/model/hostile/runtime_error.lua",
                                 kSource / "tests/model/hostile/no-such-chapter.lua"}) {
        SCOPED_TRACE(path.string());
        const tLevelLoad here = loadLevel(path.string());
        const tLevelLoad there = loadLevelInChild(path.string());
        EXPECT_FALSE(there.stoppedFromOutside) << there.error;
        EXPECT_EQ(there.lua, nullptr);
        EXPECT_EQ(encodeLevelLoad(there), encodeLevelLoad(here));
        ASSERT_EQ(there.level->winConds.size(), here.level->winConds.size());
        for (std::size_t i = 0; i < here.level->winConds.size(); ++i)
            EXPECT_EQ(there.level->winConds[i]->ToString(tCatalogue{}), here.level->winConds[i]->ToString(tCatalogue{}));
        EXPECT_EQ(there.level->hints, here.level->hints);
        ASSERT_EQ(there.level->hintRoutes.size(), here.level->hintRoutes.size());
        for (std::size_t i = 0; i < here.level->hintRoutes.size(); ++i)
            EXPECT_EQ(there.level->hintRoutes[i].endTime, here.level->hintRoutes[i].endTime);
    }
}

// Each of these spends its time inside library calls, where the interpreter counts no steps: the
// patterns would not end for hours in this process, and the sort only at the interpreter's deadline.
TEST(ChapterInAChild, EndsWithinTheLimitAndASecondWhateverTheScriptDoes) {
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"backtracking pattern", "string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b')"},
        {"sorting in a loop", "local t = {} for i = 1, 200000 do t[i] = tostring(i) end\n"
                              "while true do table.sort(t) end"},
        {"caught everywhere", "while true do pcall(string.find, string.rep('a', 40), string.rep('a*', 40) .. 'b') end"},
    };
    constexpr std::chrono::milliseconds limit{1000};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratchChapter("runaway.lua", kTables + c.code + "\n");
        const auto started = std::chrono::steady_clock::now();
        const tLevelLoad load = loadLevelInChild(path, limit);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, limit + kChapterKillGrace + std::chrono::milliseconds(300));
        EXPECT_TRUE(load.chapterFailed);
        EXPECT_TRUE(load.stoppedFromOutside);
        EXPECT_NE(load.error.find("stopped: the chapter takes longer than 1000 ms to load"), std::string::npos)
            << load.error;
        ASSERT_TRUE(load.level->ourProfile && load.level->otherProfile);
    }
}

// What ends the child other than the deadline is told apart, and leaves this process as it was.
TEST(ChapterInAChild, AChildThatBreaksDownIsReportedSo) {
    const tChildRun aborted = runInChild([]() -> std::string { std::abort(); }, std::chrono::seconds(2));
    EXPECT_EQ(aborted.outcome, tChildRun::broke);
    EXPECT_EQ(aborted.signal, SIGABRT);
    EXPECT_EQ(aborted.cause(), "it was stopped by the signal Aborted");
    // An exception stays in the child (unwound into this process's code it would run the rest of the
    // test a second time there) and says what it was.
    const tChildRun starved = runInChild([]() -> std::string { throw std::bad_alloc(); }, std::chrono::seconds(2));
    EXPECT_EQ(starved.outcome, tChildRun::outOfMemory);
    EXPECT_EQ(starved.cause(), "it needed more than the 512 MiB of memory it may take");
    const tChildRun thrown = runInChild([]() -> std::string { throw std::runtime_error("no"); }, std::chrono::seconds(2));
    EXPECT_EQ(thrown.outcome, tChildRun::broke);
    EXPECT_EQ(thrown.signal, 0);
    // An illegal instruction, which AddressSanitizer leaves to the system as the test needs.
    const tChildRun crashed = runInChild([]() -> std::string { ::raise(SIGILL); return ""; }, std::chrono::seconds(2));
    EXPECT_EQ(crashed.cause(), "it crashed (Illegal instruction)");
    // The address space is held to what the child inherits plus 512 MiB.
    // Mapped directly, so the limit answers and not an allocator's policy (AddressSanitizer's ends the
    // process where the library's would throw).
    const tChildRun greedy = runInChild(
        [] {
            constexpr std::size_t kBlock = std::size_t{64} << 20;
            for (int i = 0; i < 64; ++i)
                if (::mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
                    return "refused after " + std::to_string(i * 64) + " MiB";
            return std::string("granted 4 GiB");
        },
        std::chrono::seconds(2));
    ASSERT_EQ(greedy.outcome, tChildRun::done);
    EXPECT_EQ(greedy.result.rfind("refused after ", 0), 0u) << greedy.result;
    const tChildRun quiet = runInChild([] { return std::string("fine"); }, std::chrono::seconds(2));
    EXPECT_EQ(quiet.outcome, tChildRun::done);
    EXPECT_EQ(quiet.result, "fine");
}

TEST(ChapterInAChild, BytesThatAreCutOrPaddedAreRefused) {
    const tLevelLoad load = loadLevel((kSource / "level/level3.lua").string());
    const std::string bytes = encodeLevelLoad(load);
    tLevelLoad back;
    ASSERT_TRUE(decodeLevelLoad(bytes, back));
    EXPECT_EQ(encodeLevelLoad(back), bytes);
    for (std::size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 8) {
        tLevelLoad out;
        EXPECT_FALSE(decodeLevelLoad(bytes.substr(0, cut), out)) << cut;
    }
    tLevelLoad out;
    EXPECT_FALSE(decodeLevelLoad(bytes + "x", out));
    std::string huge = bytes;
    huge.replace(8, 4, "\xff\xff\xff\x7f");  // an error text said to be 2 GB long
    EXPECT_FALSE(decodeLevelLoad(huge, out));
}

}  // namespace
