// Hostile and broken chapters through the loader: each is refused or mended with a clear message,
// never a crash, a hang, a file written or the previous chapter's tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "model/lua/LuaSandbox.h"
#include "model/tLevelLoader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(VELDRANE_SOURCE_DIR) / "tests/model/hostile";

struct HostileCase {
    std::string file;
    bool refused = false;  // otherwise mended: it loads, with repairs
    // For a refused chapter this is looked for in load.error; for a mended one it is enough that a
    // single line of load.repairs contains it.
    std::string message;   // a piece of the error, or of one repair line
};

// Reads cases.tsv as one case a line: file name, outcome and message, split by tabs. Blank lines
// and lines starting with # are skipped. If the file can't be opened the list comes back empty
// without an error, so the caller has to check how many cases it got.
std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    std::ifstream in(kCorpus / "cases.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        HostileCase c;
        std::string outcome;
        std::getline(fields, c.file, '\t');
        std::getline(fields, outcome, '\t');
        // Read without a delimiter, so the message runs to the end of the line and may itself
        // contain tabs.
        std::getline(fields, c.message);
        // Only the exact word "refused" marks a refusal; any other outcome text makes the case a
        // mended one.
        c.refused = outcome == "refused";
        cases.push_back(c);
    }
    return cases;
}

// Runs each test in an empty working folder, so a file a chapter manages to write shows up.
class InScratchFolder : public ::testing::Test {
protected:
    // Taken while the fixture is constructed, which is before SetUp changes the working folder, so
    // TearDown can go back to it.
    fs::path previous = fs::current_path();
    // The process number keeps test processes running side by side out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("veldrane-hostile-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void TearDown() override {
        // Step out before deleting: if the working folder itself were removed, the next fixture's
        // fs::current_path() would throw.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    std::string chapter(const std::string& name, const std::string& source) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the chapter is complete on disk before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << source;
        return (folder / name).string();
    }
};

// Captures what writeLoadReport prints by handing it a memory stream, so tests compare the same
// text that would go to a real file.
std::string report(const tLevelLoad& load) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    writeLoadReport(out, load);
    // text and size are only dependable after a flush or close, so the stream is closed before
    // they are read. The buffer then belongs to the caller and has to be freed.
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

using HostileChapters = InScratchFolder;

TEST_F(HostileChapters, AreRefusedOrMendedWithAClearMessage) {
    const std::vector<HostileCase> cases = hostileCases();
    // Without this, a missing or emptied case list would let the loop run zero times and the test
    // pass.
    ASSERT_GE(cases.size(), 20u);
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto started = std::chrono::steady_clock::now();
        const tLevelLoad load = loadLevel((kCorpus / c.file).string());
        // The interpreter's own default time limit, plus a second for everything around it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, tLuaLimits{}.time + std::chrono::seconds(1));
        ASSERT_TRUE(load.level);
        EXPECT_EQ(load.chapterFailed, c.refused) << load.error;
        EXPECT_FALSE(load.loaderBroken);
        // Whatever the script raised reaches a terminal as plain text of a readable length.
        const std::string written = report(load);
        // The bound grows with the number of repairs: with 3 repairs the report must stay under
        // 2500 + 600 = 3100 bytes.
        EXPECT_LT(written.size(), 2500u + 200u * load.repairs.size());
        for (const char ch : written) {
            // Where char is signed, a UTF-8 byte such as 0xE7 would be -25 and look like a control
            // character; as unsigned it is 231 and passes.
            const auto u = static_cast<unsigned char>(ch);
            EXPECT_TRUE(u >= 0x20 || ch == '\n' || ch == '\t') << "control character " << int(u);
            // One failure per report is enough, so the scan ends at the first bad byte.
            if (u < 0x20 && ch != '\n' && ch != '\t') break;
        }
        if (c.refused) {
            EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
            // rfind with position 0 can only match at the very start, so this tests for a prefix.
            EXPECT_EQ(report(load).rfind("ERROR\n", 0), 0u);
        } else {
            bool said = false;
            for (const std::string& line : load.repairs) said = said || line.find(c.message) != std::string::npos;
            EXPECT_TRUE(said) << report(load);
        }
        // Whatever the chapter did, the game gets something it can show without reading garbage.
        ASSERT_TRUE(load.level->ourProfile && load.level->otherProfile);
        for (const auto& city : load.level->cities)
            EXPECT_TRUE(std::isfinite(city->present->a) && std::isfinite(city->present->b));
    }
    // Checked once after all cases, so a failure doesn't say which chapter wrote. It sees files
    // written by relative path, since the working folder is this one.
    EXPECT_TRUE(fs::is_empty(folder)) << "a chapter wrote a file";
}

TEST_F(InScratchFolder, EveryChapterStartsFromAFreshInterpreter) {
    // Leaves out famines on purpose: each chapter below adds it or not, so a table left over from
    // one.lua would let two.lua load without an error.
    const std::string tables =
        "intro = {} outro = {} cities = {{'A', 10, 20, 1, 1}} profiles = {{}, {}} wincondition = {} arrowtypes = {}\n";
    const tLevelLoad first = loadLevel(chapter("one.lua", tables + "famines = {{city = 1, rate = 0.5}} leftover = 1\n"
                                                                   "string.rep = nil\n"));
    ASSERT_TRUE(first.clean()) << report(first);
    ASSERT_EQ(first.level->famines.size(), 1u);

    // Neither a table, nor another global, nor a change to a library survives into the next chapter.
    const tLevelLoad missing = loadLevel(chapter("two.lua", tables));
    EXPECT_TRUE(missing.chapterFailed);
    EXPECT_NE(missing.error.find("has no table `famines`"), std::string::npos) << missing.error;
    EXPECT_TRUE(missing.level->famines.empty());
    // The assert runs inside the chapter, so a leftover global or a still missing string.rep
    // raises an error and fresh.clean() fails.
    const tLevelLoad fresh = loadLevel(chapter("three.lua", tables + "famines = {}\n"
                                                                     "assert(leftover == nil and string.rep, 'leaked')\n"));
    EXPECT_TRUE(fresh.clean()) << report(fresh);
    EXPECT_EQ(first.level->famines.size(), 1u);  // an earlier level is untouched
}

// What cannot sit in the table: a pipe, which a plain open waits on for ever, and a chapter file of
// 2.1 GB (sparse, so it costs no disk), which used to be read whole before its size was checked.
TEST_F(InScratchFolder, ChapterFilesThatAreNoSmallRegularFileAreRefusedUnread) {
    const fs::path pipe = folder / "pipe.lua";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = chapter("huge.lua", "");
    // Multiplied before dividing, in 64 bits: 21 * 2^30 / 10 = 2254857830 bytes, which is more
    // than a signed 32-bit size can hold.
    fs::resize_file(huge, (std::uintmax_t{21} << 30) / 10);
    const struct {
        std::string path, message;
    } cases[] = {
        {pipe.string(), "the chapter file is not a regular file"},
        {huge, "the chapter file is larger than 4194304 bytes"},
        {folder.string(), "the chapter file is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = std::chrono::steady_clock::now();
        const tLevelLoad load = loadLevel(c.path);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_TRUE(load.chapterFailed);
        EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
    }
    fs::remove(pipe);
    fs::remove(huge);
}

TEST(LoadReport, IsWrittenAsTheGameAlwaysHas) {
    // Sets the same error text in every case, even with both flags false. The first case expects
    // an empty report, so the flags decide whether the error is printed, not the text. With a
    // failed chapter, the newline after the error appears only when repairs follow.
    auto load = [](bool loaderBroken, bool chapterFailed, std::vector<std::string> repairs) {
        tLevelLoad l;
        l.loaderBroken = loaderBroken;
        l.chapterFailed = chapterFailed;
        l.error = "x.lua:3: boom";
        l.repairs = std::move(repairs);
        return l;
    };
    const struct {
        tLevelLoad load;
        std::string written;
    } cases[] = {
        {load(false, false, {}), ""},
        {load(false, false, {"x.lua: famine 1 (city 9) dropped"}), "x.lua: famine 1 (city 9) dropped\n"},
        {load(false, true, {}), "ERROR\nx.lua:3: boom"},
        {load(false, true, {"x.lua: r1", "x.lua: r2"}), "ERROR\nx.lua:3: boom\nx.lua: r1\nx.lua: r2\n"},
        {load(true, false, {}), "Error loading script :\nx.lua:3: boom\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(report(c.load), c.written);
}

TEST(LuaSandbox, OffersTheLibrariesAChapterNeedsAndNoMore) {
    const struct {
        const char* code;
        // True means the code compiles and runs to its end, its own asserts included; false means
        // it has to raise an error.
        bool runs;
    } cases[] = {
        {"assert(math.floor(2.5) == 2 and table.concat({1, 2}) == '12' and ('ab'):upper() == 'AB')", true},
        {"assert(type(os.clock()) == 'number' and os.time() and os.date('%Y'))", true},
        {"assert(string.find(string.rep('ab', 1000), 'ba', 1, true) == 2)", true},  // plain find, long subject
        {"assert(string.find(string.rep('x', 3000), string.rep('x', 300), 1, true))", true},  // plain: any length
        {"assert(loadstring('return 1 + 1')() == 2)", true},
        {"assert(select('#', pcall(error)) == 2 and unpack({1, 2}) == 1)", true},
        {"assert(select('#', unpack({1, 2, 3}, 2)) == 2 and select('#', unpack({}, 1, 0)) == 0)", true},
        {"assert(select(2, unpack({1, nil, 3}, 1, 3)) == nil and select(3, unpack({1, nil, 3}, 1, 3)) == 3)", true},
        {"local ok, m = xpcall(function() error('x', 0) end, function(m) return m .. ' handled' end)\n"
         "assert(not ok and m == 'x handled')", true},
        {"assert(string.rep('', 1e9) == '' and string.rep('ab', 0) == '' and string.gfind == nil)", true},
        {"unpack({}, 1, 9000)", false},
        {"local t = {1, 3} table.insert(t, 2, 2) table.insert(t, 4) table.insert(t, 5, 5)\n"
         "assert(table.concat(t) == '12345')", true},
        {"table.insert({}, -2^31, 1)", false},
        {"table.insert({}, 3, 1)", false},
        {"assert(io == nil and package == nil and debug == nil and require == nil and module == nil)", true},
        {"assert(os.exit == nil and os.execute == nil and os.remove == nil and os.getenv == nil)", true},
        {"assert(dofile == nil and loadfile == nil and load == nil and print == nil)", true},
        {"assert(getfenv == nil and setfenv == nil and collectgarbage == nil and coroutine == nil)", true},
        {"assert(string.dump == nil and newproxy == nil)", true},
        {"string.rep('ab', 600000)", false},
        {"string.gsub(string.rep('a', 70000), 'a', 'b')", false},
        {"string.find('aaa', string.rep('a?', 200))", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new sandbox for each case, so nothing one snippet does to the globals reaches the
        // next.
        tLuaSandbox sandbox;
        lua_State* L = sandbox.state();
        ASSERT_NE(L, nullptr);
        // Either call leaves its error message on top of the stack when it fails, which is what
        // the next line prints.
        const bool ran = luaL_loadstring(L, c.code) == 0 && lua_pcall(L, 0, 0, 0) == 0;
        EXPECT_EQ(ran, c.runs) << (ran ? "" : lua_tostring(L, -1));
        // The snippets expected to fail must be turned down by an ordinary Lua error, not by the
        // sandbox running out of a budget.
        EXPECT_EQ(sandbox.stopReason(), "");
    }
}

TEST(LuaSandbox, LiftedBudgetsLetToolsReadWhatTheChapterLeft) {
    tLuaLimits small;
    // 1 MiB, while the other limits keep their defaults. A million numbers need several times
    // that, so the script is stopped partway through filling big.
    small.memoryBytes = 1 << 20;
    tLuaSandbox sandbox(small);
    lua_State* L = sandbox.state();
    ASSERT_NE(L, nullptr);
    luaL_loadstring(L, "big = {} for i = 1, 1e6 do big[i] = i end");
    EXPECT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_NE(sandbox.stopReason().find("more than 1 MiB"), std::string::npos) << sandbox.stopReason();
    // Has to come before the table below: 200000 slots at 8 bytes or more each take at least 1.6
    // MB, over the 1 MiB budget.
    sandbox.lift();
    lua_createtable(L, 200000, 0);  // would have met the budget, and outside a protected call aborted
    EXPECT_TRUE(lua_istable(L, -1));
}

}  // namespace
