// Plan codes through the lab: every reference plan to a short code and back, and the codes refused.
#include <gtest/gtest.h>
#include "LabRun.h"

namespace {

// Takes the reference plans of the twenty numbered chapters through the lab's `code` and `decode`
// commands. The round trip is judged by replaying both plans with `sim` and comparing what it
// prints, so the decoded text itself may differ from the reference. The refusal test starts from
// one real code, spoils it or pairs it with another chapter, and expects `decode` to fail with the
// matching reason.
std::string chapterPath(int n) { return "level/level" + std::to_string(n) + ".lua"; }
std::string referencePath(int n) { return "level/solutions/level" + std::to_string(n) + ".plan"; }

// Drops the last character of the output, the line break after the code, so that the code can be
// pasted into a shell command. Empty output gives an empty code.
std::string codeOf(int n) {
    const LabRun run = runLab("code " + chapterPath(n) + " " + referencePath(n));
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output.empty() ? std::string() : run.output.substr(0, run.output.size() - 1);
}

// The decoded plan plays to the very history the reference plan does.
TEST(PlanCode, EveryReferencePlanComesBackFromAShortCode) {
    for (int n = 1; n <= 20; ++n) {
        const std::string code = codeOf(n);
        EXPECT_LT(code.size(), 200u) << n;
        EXPECT_EQ(code.find_first_of(" \n\t"), std::string::npos) << code;
        const LabRun decoded = runLab("decode " + chapterPath(n) + " " + code);
        ASSERT_EQ(decoded.status, 0) << n << ": " << decoded.errors;
        const std::string plan = writeScratch("decoded" + std::to_string(n) + ".plan", decoded.output);
        const LabRun original = runLab("sim " + chapterPath(n) + " " + referencePath(n));
        const LabRun again = runLab("sim " + chapterPath(n) + " " + plan);
        // Without this, two failed runs that both printed nothing would compare equal.
        ASSERT_EQ(original.status, 0) << original.errors;
        EXPECT_EQ(again.output, original.output) << n << ":\n" << decoded.output;
    }
}

struct Refusal {
    const char* name;
    std::string chapter;  // decoded for this chapter
    std::string code;
    const char* says;
};


TEST(PlanCode, RefusalsSayWhichAndFail) {
    const std::string code = codeOf(20);
    // An empty code would make the write to its middle character undefined and wrap the `size() -
    // 3` below.
    ASSERT_FALSE(code.empty());
    std::string changedChar = code;
    char& c = changedChar[code.size() / 2];
    // The character is sure to change: an 'A' becomes 'B', anything else becomes 'A'.
    c = c == 'A' ? 'B' : 'A';
    // The same chapter with one city's present population changed, under its own name.
    const std::string changed = writeScratch("changed/level20.lua", edited(readText(sourcePath(chapterPath(20))),
                                                                           {{"{\"岚城\", 290, 50, 1.0, 0}", "{\"岚城\", 290, 50, 0.9, 0}"}}));
    const Refusal cases[] = {
        {"OneCharacterChanged", chapterPath(20), changedChar, "check sum does not hold"},
        {"CutShort", chapterPath(20), code.substr(0, code.size() - 3), "check sum does not hold"},
        {"NotACode", chapterPath(20), "hello", "not a whole plan code"},
        {"AnotherChapter", chapterPath(19), code, "for chapter 20, not for chapter 19"},
        {"ChangedChapter", changed, code, "made for chapter 20 as it was before"},
    };
    for (const Refusal& r : cases) {
        const LabRun run = runLab("decode " + r.chapter + " '" + r.code + "'");
        EXPECT_EQ(run.status, 2) << r.name;
        EXPECT_NE(run.errors.find(r.says), std::string::npos) << r.name << ": " << run.errors;
        // A refusal leaves standard output empty, so no partial plan can be taken for a decoded
        // one.
        EXPECT_TRUE(run.output.empty()) << r.name;
    }
}

}  // namespace
