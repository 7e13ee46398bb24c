// The lab on hostile and broken chapters: `check` and `sim` report them with the right exit status,
// and `check` keeps its report and its work bounded on a chapter made to blow them up.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "LabRun.h"

namespace {

namespace fs = std::filesystem;

struct HostileCase {
    std::string file, outcome, message;
};

std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    std::ifstream in(sourcePath("tests/model/hostile/cases.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        HostileCase c;
        std::getline(fields, c.file, '\t');
        std::getline(fields, c.outcome, '\t');
        std::getline(fields, c.message);
        cases.push_back(c);
    }
    return cases;
}

TEST(HostileChaptersInTheLab, CheckAndSimReportThemWithTheirExitStatus) {
    const std::vector<HostileCase> cases = hostileCases();
    ASSERT_GE(cases.size(), 20u);
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string chapter = "tests/model/hostile/" + c.file;
        const LabRun check = runLab("check " + chapter);
        const LabRun sim = runLab("sim " + chapter);
        if (c.outcome == "refused") {
            EXPECT_EQ(check.status, 1) << check.errors;
            EXPECT_NE(check.output.find("does not load: "), std::string::npos) << check.output;
            EXPECT_NE(check.output.find(c.message), std::string::npos) << check.output;
            EXPECT_EQ(sim.status, 2) << sim.errors;
            EXPECT_EQ(sim.output, "");
            EXPECT_NE(sim.errors.find(c.message), std::string::npos) << sim.errors;
        } else {
            EXPECT_TRUE(check.status == 0 || check.status == 1) << check.errors;  // 1: it lists problems
            EXPECT_EQ(sim.status, 0) << sim.errors;
            EXPECT_NE(sim.errors.find(c.message), std::string::npos) << sim.errors;
        }
    }
    EXPECT_FALSE(fs::exists(sourcePath("written-by-chapter.txt")));
}

TEST(HostileChaptersInTheLab, CheckStopsListingAfterTwoHundredProblems) {
    // A hundred cities in a row: every route between two of them passes over the ones between.
    std::string cities = "cities = {";
    for (int i = 0; i < 100; ++i) cities += "{'C', " + std::to_string(30 + i) + ", 100, 1, 1},";
    const std::string chapter = writeScratch("row.lua", "intro = {} outro = {} " + cities + "}\n"
        "profiles = {{}, {}} famines = {} wincondition = {} arrowtypes = {both = true}\n");
    const LabRun check = runLab("check '" + chapter + "'");
    EXPECT_EQ(check.status, 1) << check.errors;
    std::istringstream lines(check.output);
    int count = 0;
    std::string line, last;
    while (std::getline(lines, line)) {
        ++count;
        last = line;
    }
    EXPECT_EQ(count, 201);
    EXPECT_NE(last.find("more problems not listed (the check stops listing at 200)"), std::string::npos) << last;
}

// Plans and chapters made to keep the lab busy for ever: each run ends soon with its answer or a
// refusal, and says why. `time nan` once kept `margin` going without end; the chapter's pattern
// would never end inside the interpreter, whose budgets count no steps in a library call.
TEST(HostilePlansInTheLab, EndSoonWithAClearMessage) {
    const std::string timing = "tests/chapters/fixtures/timing.lua";
    // As many cities as a chapter may have and a target on all of them: every ordered pair has to be
    // searched.
    std::string cities = "cities = {";
    for (int i = 0; i < 50; ++i) cities += "{'C', " + std::to_string(20 + (i % 20) * 30) + ", " + std::to_string(20 + (i / 20) * 40) + ", 1, 1},";
    const std::string wide = writeScratch("wide.lua", "intro = {} outro = {} " + cities + "}\n"
        "profiles = {{migrationspeed = 0.5}, {}} famines = {} arrowtypes = {both = true}\n"
        "wincondition = {{city = 0, people = 1, cond = 'gt', amt = 1000000}}\n");
    const std::string runaway = writeScratch("runaway.lua", "intro = {} outro = {} cities = {{'A', 10, 10, 1, 1}}\n"
        "profiles = {{}, {}} famines = {} wincondition = {} arrowtypes = {both = true}\n"
        "string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b')\n");
    const struct {
        std::string arguments;
        int status;
        std::string said, alsoSaid;
    } cases[] = {
        {"margin " + timing + " " + writeScratch("nan.plan", "create 1 2 1\ntime nan\nclose 1 2\n"), 2, "nan.plan:2: ", "is not a"},
        {"margin " + timing + " " + writeScratch("inf.plan", "create 1 2 1\ntime inf\nclose 1 2\n"), 2, "inf.plan:2: ", "is not a"},
        {"sim " + timing + " " + writeScratch("neg.plan", "create 1 2 1\ntime -infinity\n"), 2, "neg.plan:2: ", "is not a"},
        {"margin " + timing + " " + writeScratch("big.plan", "create 1 2 1\ntime 1e999\n"), 2, "big.plan:2: ", "is not a"},
        {"oneroute '" + wide + "' --plans 20000", 3,
         "stopped short: the budget of plans ran out after 20000 plans", ""},
        {"oneroute '" + wide + "' --plans 0", 2, "usage", ""},
        // A pattern whose backtracking outlasts every budget inside the interpreter.
        {"check '" + runaway + "'", 1, "", ""},
        {"sim '" + runaway + "'", 2, "stopped: the chapter takes longer than 5000 ms to load", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto started = std::chrono::steady_clock::now();
        const LabRun run = runLab(c.arguments);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(7));
        EXPECT_EQ(run.status, c.status) << run.output << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        if (c.status == 1) {
            EXPECT_NE(run.output.find("does not load: " + runaway + ": stopped: the chapter takes longer"), std::string::npos)
                << run.output;
        }
        EXPECT_NE(run.errors.find(c.alsoSaid), std::string::npos) << run.errors;
    }
}

// The lint of long words kept whole is bounded, and says what it found rather than blaming the
// chapter's loading; a chapter with every list at its limit is refused naming the limit.
TEST(HostileChaptersInTheLab, LintAndLoadingNameTheRealCause) {
    const LabRun words = runLab("check tests/chapters/fixtures/long_words.lua --lang zh");
    EXPECT_EQ(words.status, 1) << words.errors;
    EXPECT_NE(words.output.find("intro line 20 is too long"), std::string::npos) << words.output;
    EXPECT_EQ(words.output.find("takes longer"), std::string::npos) << words.output;
    for (const char* command : {"check", "sim"}) {
        const LabRun full = runLab(std::string(command) + " tests/model/hostile/full_lists.lua");
        EXPECT_NE((full.output + full.errors).find("texts come to more than 4194304 bytes in all"), std::string::npos)
            << full.output << full.errors;
        EXPECT_EQ(full.errors.find("terminate called"), std::string::npos) << full.errors;
        EXPECT_EQ((full.output + full.errors).find("signal"), std::string::npos) << full.output << full.errors;
    }
}

// Each bounded command, run under `ulimit -v` at the documented memory bound, reaches the bound it
// is given and ends with that bound's exit status and a line naming it, never an abort.
TEST(BoundedLabCommands, EndAtTheirBoundWithItsOwnStatusAndMessage) {
    constexpr long kDocumentedBoundKiB = 1024L * 1024;
    // Fifty cities and a plan of 3,000 edits that wins: every time line moves across the whole bar.
    std::string plan;
    for (int i = 0; i < 3000; ++i) {
        const int from = 1 + i % 50, toward = 1 + (i % 50 + 1 + i / 50 % 49) % 50;
        plan += "time " + std::to_string((i * 37) % 400 / 400.0) + "\ncreate " + std::to_string(from) + " " +
                std::to_string(toward) + " 3\n";
    }
    const std::string crowded = writeScratch("bounded/crowded.lua", readText(sourcePath("tests/chapters/fixtures/crowded.lua")));
    const std::string longPlan = writeScratch("bounded/solutions/crowded.plan", plan);
    const std::string samePlan = writeScratch("bounded/long.plan", plan);
    const std::string wide = "tests/chapters/fixtures/wide.lua";
    // Its pattern outlasts the chapter's 5-second limit, so only the check's own bound can end it sooner.
    const std::string runaway = writeScratch("bounded/runaway.lua", "intro = {} outro = {} cities = {{'A', 10, 10, 1, 1}}\n"
        "profiles = {{}, {}} famines = {} wincondition = {} arrowtypes = {both = true}\n"
        "string.find(string.rep('a', 60), string.rep('a*', 60) .. 'b')\n");
    const struct {
        std::string arguments;
        int status;
        std::string said;
    } cases[] = {
        {"sim '" + crowded + "' '" + longPlan + "' --memory-mb 8", 5, "stopped at the memory bound of 8 MiB (--memory-mb)"},
        {"margin '" + crowded + "' '" + samePlan + "' --seconds 0.5", 4,
         "long.plan: stopped at the time bound of 0.5 s (--seconds); "},
        {"margin '" + crowded + "' '" + longPlan + "' --memory-mb 8", 5, "stopped at the memory bound of 8 MiB"},
        {"check '" + crowded + "' --margin --seconds 1", 4, "stopped at the time bound of 1 s (--seconds); the problems"},
        {"check '" + crowded + "' --memory-mb 8", 5, "stopped at the memory bound of 8 MiB"},
        {"check '" + runaway + "' --seconds 1.5", 4, "runaway.lua: stopped at the time bound of 1.5 s (--seconds)"},
        {"oneroute " + wide + " --seconds 0.5", 4,
         "stopped at the time bound of 0.5 s (--seconds); no single route won among the "},
        {"solve " + wide + " --seconds 0.5", 4, "stopped at the time bound of 0.5 s (--seconds); no winning plan among the "},
        {"solve " + wide + " --memory-mb 8", 5, "stopped at the memory bound of 8 MiB (--memory-mb); no winning plan"},
        {"par " + wide + " --seconds 0.5", 4, "stopped at the time bound of 0.5 s (--seconds); proved: at least 1 route"},
        {"par " + wide + " --memory-mb 8", 5, "stopped at the memory bound of 8 MiB"},
        {"par " + wide + " --seconds 0", 2, "usage"},
        {"margin '" + crowded + "' '" + longPlan + "' --memory-mb lots", 2, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const LabRun run = runLabLimited(c.arguments, kDocumentedBoundKiB);
        EXPECT_EQ(run.status, c.status) << run.output << run.errors;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("terminate called"), std::string::npos) << run.errors;
    }
}

// What could drive a terminal, in a byte string: a control character other than a line break or a
// tab, DEL, a C1 control written as UTF-8, or a byte of no well-formed UTF-8 (a raw C1 byte among
// them). The first one's offset, or npos.
std::size_t firstRawControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) return i;
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return i;
        i += length;
    }
    return std::string::npos;
}

// City names, conversation lines, hints, plan lines and file names made of terminal escapes: every
// command shows them as escapes, and a Chinese name stays readable.
TEST(HostileTextInTheLab, ReachesNoTerminalRaw) {
    const std::string chapter = "tests/chapters/fixtures/controls.lua";
    const std::string good = writeScratch("controls-good.plan", "create 1 2 1\ntime 0.25\nclose 1 2\n");
    const std::string bad = writeScratch("controls-bad.plan", "create 1 2 1\ntime \x1b[31m\x07\xc2\x9b\x9b\n");
    const std::string oddName = writeScratch("odd\x1b]0;title\x07.plan", "create 1 2 1\nclose 9 9\n");
    const struct {
        std::string arguments;
        int status;
        std::string shown;  // in standard output or error
    } cases[] = {
        {"check " + chapter, 1, "city 1 (甲城\\x1b[31m\\x07)"},
        {"sim " + chapter + " '" + good + "'", 0, "甲城\\u001b[31m\\u0007"},
        {"sim " + chapter + " '" + bad + "'", 2, "\"\\x1b[31m\\x07\\u009b\\x9b\" is not a number"},
        {"margin " + chapter + " '" + good + "'", 0, "1. 甲城\\x1b[31m\\x07的夏族人口应超过"},
        {"margin " + chapter + " '" + bad + "'", 2, "\\x1b[31m"},
        {"margin " + chapter + " '" + oddName + "'", 2, "odd\\x1b]0;title\\x07.plan:2: "},
        {"par " + chapter, 0, "par 1 route"},
        {"solve " + chapter, 0, "create 1 2 1"},
        {"oneroute " + chapter, 0, "one route wins"},
        {"sim tests/model/hostile/escape_error.lua", 2, "\\x1b[2J\\x1b]0;owned\\x07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const LabRun run = runLab(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output << run.errors;
        EXPECT_EQ(firstRawControl(run.output), std::string::npos) << run.output;
        EXPECT_EQ(firstRawControl(run.errors), std::string::npos) << run.errors;
        EXPECT_NE((run.output + run.errors).find(c.shown), std::string::npos) << run.output << run.errors;
    }
}

}  // namespace
