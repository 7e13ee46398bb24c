// The lab's `sim` command, run as a program: its JSON history and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "model/tLevelLoader.h"
#include "tests/support/LevelBuilder.h"
#include "tests/sim/MiniJson.h"

namespace {

namespace fs = std::filesystem;

// Runs the built lab program through the shell as a separate process and checks its exit status,
// standard output and error text. The Lab fixture provides a scratch directory: writePlan puts a
// plan there, and lab builds the command line, collects both streams and returns them in a LabRun.
// JsonReader then turns the output into a tree the tests inspect. The first test also repeats its
// plan on an in-process Simulation and compares the amounts exactly. Refusals are expected as
// status 2 with a message that names the cause.
const std::string kSample = VELDRANE_SOURCE_DIR "/tools/lab/sample/sample.lua";
const std::string kSamplePlan = VELDRANE_SOURCE_DIR "/tools/lab/sample/sample.plan";
const std::string kFixtures = VELDRANE_SOURCE_DIR "/tests/sim/fixtures/";

struct LabRun {
    // Stays -1 when the pipe cannot be opened or the child did not exit normally, so neither is
    // mistaken for the 0 and 2 the tests expect.
    int status = -1;
    std::string out, err;
};

// Reads in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Lab : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process can share the name because TearDown removes the directory
        // before the next SetUp.
        dir = fs::temp_directory_path() / ("veldrane-lab-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call within a test gets a new file (plan1.txt, plan2.txt), so an earlier path stays
    // valid. The temporary stream closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string writePlan(const std::string& text) {
        const fs::path path = dir / ("plan" + std::to_string(++plans) + ".txt");
        std::ofstream(path) << text;
        return path.string();
    }

    // Joins the arguments into one shell command. Single quotes keep spaces and other shell
    // characters literal, which requires that no argument contains a single quote itself.
    LabRun lab(const std::vector<std::string>& args) {
        std::string command = std::string(VELDRANE_BINARY_DIR) + "/veldrane-lab";
        for (const auto& a : args) command += " '" + a + "'";
        const fs::path errPath = dir / "stderr.txt";
        // popen in read mode captures standard output alone. Sending the error stream to a file
        // keeps the two apart, so a test can require one to be empty and search the other.
        command += " 2>'" + errPath.string() + "'";
        LabRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        // Drains the pipe to its end before pclose; a child with more output than the pipe holds
        // would otherwise block on writing. Appending by count also keeps zero bytes.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
        const int raw = pclose(pipe);
        // pclose returns a packed wait status, not the exit code, so it must be decoded before it
        // is compared with 0 or 2.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = slurp(errPath);
        return run;
    }

    fs::path dir;
    int plans = 0;
};

// Compares with exact equality, so a printed amount that lost its last bit fails. The amounts must
// be finite: asFloat throws on a null. Index 0 is the state at time 0 and index 200 the state at
// time 1. An ASSERT here leaves this helper, not the calling test.
void expectPairsMatch(const JsonValue& pairs, std::span<const tPopulation, kSliceCount> slices) {
    ASSERT_EQ(pairs.size(), 201u);
    for (int i = 0; i < kSliceCount; ++i) {
        ASSERT_EQ(pairs[i].size(), 2u);
        EXPECT_EQ(pairs[i][0].asFloat(), slices[i].a) << "slice " << i;
        EXPECT_EQ(pairs[i][1].asFloat(), slices[i].b) << "slice " << i;
    }
}

TEST_F(Lab, SamplePlanWinsAndPrintsTheWholeHistory) {
    const LabRun run = lab({"sim", kSample, kSamplePlan});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue j = JsonReader::parse(run.out);

    ASSERT_EQ(j["cities"].size(), 3u);
    EXPECT_EQ(j["cities"][0]["name"].text, "檀城");
    EXPECT_EQ(j["cities"][2]["name"].text, "邺城");
    EXPECT_EQ(j["cities"][2]["x"].asFloat(), 150.0f);
    EXPECT_EQ(j["cities"][2]["y"].asFloat(), 200.0f);
    EXPECT_EQ(j["time"].asFloat(), 0.8f);
    EXPECT_EQ(j["win"].asInt(), 1);
    ASSERT_EQ(j["conditions"].size(), 3u);
    EXPECT_EQ(j["conditions"][0].text, "檀城的夏族人口应超过 1,500,000");
    EXPECT_EQ(j["conditions"][2].text, "所有的外族人口应少于 1,000,000");
    ASSERT_EQ(j["routes"].size(), 1u);
    const JsonValue& route = j["routes"][0];
    // Routes name cities by number counted from 1, while the JSON array counts from 0: city 1 is
    // cities[0].
    EXPECT_EQ(route["from"].asInt(), 1);
    EXPECT_EQ(route["toward"].asInt(), 2);
    EXPECT_EQ(route["type"].asInt(), 1);
    // The plan's route is created with the cursor at 0 and closed at 0.8, which gives these two
    // ends.
    EXPECT_EQ(route["start"].asFloat(), 0.0f);
    EXPECT_EQ(route["end"].asFloat(), 0.8f);
    EXPECT_EQ(j["open"].size(), 0u);  // closed at the cursor

    // The same chapter and actions in this process: every printed amount reads back bit for bit.
    Simulation sim;
    sim.start(loadLevel(kSample).level);
    sim.createRoute(sim.level()->city(1), sim.level()->city(2), tRouteType::OUR);
    sim.setTime(0.8f);
    sim.closeRoute(openRoute(sim, 1, 2));
    // cityHistory takes an index from 0, unlike city(), which takes the number from 1.
    for (int c = 0; c < 3; ++c) expectPairsMatch(j["cities"][c]["slices"], sim.cityHistory(c));
    expectPairsMatch(j["totals"], sim.totals());
}

// The first case drops the close, so the end goes back from 0.8 to 1.0; the second brings the
// close back. In the last case the undone 1 to 2 route must not return beside the new 2 to 3
// route, so one route remains.
TEST_F(Lab, UndoAndRedoLines) {
    struct Case {
        const char* plan;
        std::size_t routes;
        float end;  // of the newest route
    } cases[] = {
        {"create 1 2 1\ntime 0.8\nclose 1 2\nundo\n", 1, 1.0f},
        {"create 1 2 1\ntime 0.8\nclose 1 2\nundo\nredo\n", 1, 0.8f},
        {"create 1 2 1\nundo\nundo\nredo\nredo\n", 1, 1.0f},  // past either end: nothing
        {"create 1 2 1\nundo\ncreate 2 3 1\nredo\n", 1, 1.0f},  // a new edit forgets the undone one
    };
    for (const auto& c : cases) {
        const LabRun run = lab({"sim", kSample, writePlan(c.plan)});
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue j = JsonReader::parse(run.out);
        ASSERT_EQ(j["routes"].size(), c.routes) << c.plan;
        EXPECT_EQ(j["routes"][0]["end"].asFloat(), c.end) << c.plan;
    }
    // redo takes no argument, so a trailing word makes the line a refusal and not a repeat count.
    const LabRun run = lab({"sim", kSample, writePlan("redo 1\n")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("expected \"redo\""), std::string::npos) << run.err;
}

TEST_F(Lab, ChapterAloneStartsWithAnEmptyPlan) {
    const LabRun run = lab({"sim", kSample});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue j = JsonReader::parse(run.out);
    EXPECT_EQ(j["time"].asFloat(), 0.0f);
    // Unmet conditions are a result, not an error: win is 0 while the exit status is still 0.
    EXPECT_EQ(j["win"].asInt(), 0);
    EXPECT_EQ(j["routes"].size(), 0u);
    EXPECT_EQ(j["cities"][1]["slices"][200][0].asFloat(), 1.2f);
}

// The cursor ends at 0.25, before the 3 to 1 route starts at 0.5. That route is still listed under
// routes but not under open. The other two both start at 0 and appear under open in the order they
// were created, the reverse of the newest-first routes list.
TEST_F(Lab, OpenRoutesAreThoseAtTheCursorInReplayOrder) {
    const LabRun run = lab({"sim", kSample, writePlan("create 2 3 3\ncreate 1 2 1\ntime 0.5\ncreate 3 1 2\ntime 0.25\n")});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue j = JsonReader::parse(run.out);
    ASSERT_EQ(j["routes"].size(), 3u);
    EXPECT_EQ(j["routes"][0]["from"].asInt(), 3);  // newest first
    EXPECT_EQ(j["routes"][0]["start"].asFloat(), 0.5f);
    ASSERT_EQ(j["open"].size(), 2u);
    EXPECT_EQ(j["open"][0]["from"].asInt(), 2);
    EXPECT_EQ(j["open"][0]["type"].asInt(), 3);
    EXPECT_EQ(j["open"][1]["from"].asInt(), 1);
}

// Parsing the output is itself the check: a loader message mixed into it would make JsonReader
// throw. The city name holds a quote and a backslash, which must be escaped to survive the trip.
TEST_F(Lab, LoaderMessagesStayOffStandardOutputAndTextsAreEscaped) {
    const LabRun run = lab({"sim", kFixtures + "noisy.lua"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.err.empty());  // the loader reported the famine it dropped
    const JsonValue j = JsonReader::parse(run.out);
    EXPECT_EQ(j["cities"][0]["name"].text, "甲\"城\\");
    EXPECT_EQ(j["conditions"][0].text, "乙城的夏族人口应超过 500,000");
}

// JSON has no notation for infinity or not-a-number, so the program prints null. Slice 1 still
// fits a float at 1e30, slice 2 is past the float limit of about 3.4e38, and by slice 200 the
// amount is no longer a number.
TEST_F(Lab, AmountsThatAreNotFinitePrintAsNull) {
    const LabRun run = lab({"sim", kFixtures + "overflow.lua"});
    ASSERT_EQ(run.status, 0) << run.err;
    const JsonValue j = JsonReader::parse(run.out);
    const JsonValue& slices = j["cities"][0]["slices"];
    EXPECT_EQ(slices[1][0].asFloat(), 1e30f);
    EXPECT_TRUE(slices[2][0].isNull());  // infinite
    EXPECT_TRUE(slices[200][0].isNull());  // not a number
    EXPECT_TRUE(j["totals"][200][1].isNull());
}

TEST_F(Lab, LinesThatCannotBeCarriedOutStopTheRun) {
    struct Case {
        const char* plan;
        int line;
        const char* says;
    } cases[] = {
        {"time 0.5\njump 1 2\n", 2, "unknown action"},
        {"time x\n", 1, "not a number"},
        {"# first\n\ncreate 1 9 1\n", 3, "no city 9"},
        {"create 0 1 1\n", 1, "no city 0"},
        {"create 1 2 4\n", 1, "route type 4"},
        {"create 1 2\n", 1, "create P Q TYPE"},
        {"create 1 1 1\n", 1, "two different cities"},
        {"create 1 2 1\ntime 0.5\nremove 2 1\n", 3, "no open route from city 2 toward city 1"},
        {"create 1 2 1\ntime 0.5\nclose 1 2\nopen 1 2\n", 4, "no open route"},
        {"undo\nclose 1 3\n", 2, "no open route"},
    };
    for (const auto& c : cases) {
        const std::string plan = writePlan(c.plan);
        const LabRun run = lab({"sim", kSample, plan});
        EXPECT_EQ(run.status, 2) << c.plan;
        // Lines before the bad one were valid, yet no partial history may be printed.
        EXPECT_EQ(run.out, "") << c.plan;
        EXPECT_NE(run.err.find(plan + ":" + std::to_string(c.line) + ":"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(Lab, MissingFilesAndArgumentsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"sim", (dir / "none.lua").string()}, "none.lua"},
        {{"sim", kSample, (dir / "none.plan").string()}, "none.plan"},
        {{"sim", dir.string()}, "cannot read chapter"},
        {{"sim", kSample, dir.string()}, "cannot read plan"},
        {{"sim"}, "usage"},
        {{}, "usage"},
        {{"simulate", kSample}, "unknown command"},
    };
    // All cases share status 2, so the message is what tells one refusal from another. The
    // directory cases use a path that exists but cannot be read as a file.
    for (const auto& c : cases) {
        const LabRun run = lab(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

}  // namespace
