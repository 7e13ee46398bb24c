// The chapter lint: each kind of problem it reports, shown by a small edit of a clean chapter.
#include <gtest/gtest.h>
#include "LabRun.h"

namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// One row of the table. The name serves both as the test's name and as the scratch file's, so it
// must be unique and hold only characters GoogleTest accepts in a name.
struct LintCase {
    const char* name;
    // Pairs of a text in the clean chapter and what takes its place. The first half has to match
    // the fixture to the letter, tabs and line ends included, so a change to clean.lua may call
    // for a change here.
    Edits edits;
    const char* expected;  // part of the problem line; empty when the edit is harmless
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A second-speaker frame starts at y 160 and a first-speaker one at y 50; both must end above the
// hint line at 445. With the game font (line height 15) the last lines that fit are 14 and 20.
std::string lineOf(int person, int lines) {
    // The doubled backslash leaves \n as an escape in the chapter, so it is Lua that makes the
    // line break. The last piece has no break after it: for 14 lines, 13 pieces with a break and
    // one without.
    return "\t{" + std::to_string(person) + ", \"" + repeated("行\\n", lines - 1) + "行\"},\n";
}

const std::string kIntroEnd = "\t{2, \"第二行，由下面的人说。\"},\n";
// A whole table row with its tab and line end, so repeating it gives a valid list: seven rows
// still pass and the eighth is reported.
const std::string kTarget = "\t{city = 2, people = 1, cond = \"gt\", amt = 0.8},\n";

// Serves as an anchor: the edits that add a table put this line back and write the new table below
// it.
const std::string kArrows = "arrowtypes = {both = true, player = true, enemy = true}";
// The chapter with hints and ghost routes appended; 乙城's people from 甲城 win it.
Edits withHints(const std::string& hints, const std::string& routes = "{from = 2, toward = 1, type = 1}") {
    // Both arguments are Lua source set between braces, so callers bring their own quotes and
    // commas. The default route, from 2 toward 1, brings city 1's people to city 2 and wins;
    // GhostsThatLose turns it round.
    return {{kArrows, kArrows + "\nhints = {" + hints + "}\nhintroutes = {" + routes + "}"}};
}

// Many cases come in pairs on either side of a limit: two cities 19 pixels apart in a column are
// too close and 20 are not, a hint of 14 lines fits and one of 15 does not. A changed limit should
// move both halves of its pair. The table has to stay below kIntroEnd, kTarget and kArrows,
// because these strings are built in the order they are defined and the cases copy them.
const LintCase kCases[] = {
    {"NoCities", {{"\t{\"甲城\", 150, 150, 1.0, 0.5},\n\t{\"乙城\", 450, 150, 0.1, 0.1},\n\t{\"丙城\", 300, 280, 0.2, 0},\n", ""}}, "has no cities"},
    {"CityOffTheMap", {{"\"甲城\", 150, 150", "\"甲城\", 615, 150"}}, "lies outside the map area"},
    {"CityUnderTheFrameLine", {{"\"丙城\", 300, 280", "\"丙城\", 300, 330"}}, "lies outside the map area"},
    {"CityOnTheButtons", {{"\"甲城\", 150, 150", "\"甲城\", 100, 318"}}, "route-type buttons"},
    {"SquaresOverlap", {{"\"乙城\", 450, 150", "\"乙城\", 150, 169"}}, "are too close"},
    {"SquaresJustApart", {{"\"乙城\", 450, 150", "\"乙城\", 150, 170"}}, ""},
    {"NamesRunIntoEachOther", {{"\"乙城\", 450, 150", "\"乙城\", 172, 150"}}, "their names run into each other"},
    {"NameRunsOffTheMap", {{"\"甲城\", 150, 150", "\"甲城\", 150, 15"}}, "its name runs off the map"},
    {"RoutePassesOverACity", {{"\"丙城\", 300, 280", "\"丙城\", 300, 160"}}, "would pass over city 3"},
    {"ThreeProfiles", {{"profiles = {\n", "profiles = {\n\t{aggression = 0, mortality = 1, migrationspeed = 1},\n"}}, "needs two profiles (ours, then theirs) but has 3"},
    {"OneProfile", {{"\t{aggression = 0, mortality = 1, migrationspeed = 600},\n}", "}"}}, "but has 1"},
    {"FamineInNoCity", {{"{city = 3, start", "{city = 4, start"}}, "famine 1 names no city"},
    {"FamineInCityZero", {{"{city = 3, start", "{city = 0, start"}}, "famine 1 names no city"},
    {"TargetInNoCity", {{"{city = 2, people", "{city = 4, people"}}, "target 1 names no city"},
    {"TargetInAFarCity", {{"{city = 2, people", "{city = 1e300, people"}}, "target 1 names no city"},
    {"TargetOnAllCities", {{"{city = 2, people", "{city = 0, people"}}, ""},
    {"ConditionInCapitals", {{"cond = \"gt\"", "cond = \"GT\""}}, "has the condition \"GT\""},
    {"ConditionMissing", {{"cond = \"gt\", ", ""}}, "has the condition \"\""},
    {"NoSuchPeople", {{"people = 1", "people = 3"}}, "names no people"},
    {"SevenTargets", {{kTarget, repeated(kTarget, 7)}}, ""},
    {"EightTargets", {{kTarget, repeated(kTarget, 8)}}, "has 8 targets"},
    {"TargetTextTooWide", {{"\"乙城\"", "\"乙城乙城乙城乙城乙城乙城乙城\""}}, "target 1: its text runs into its count on the brief panel"},
    {"LowerBoxFull", {{kIntroEnd, kIntroEnd + lineOf(2, 14)}}, ""},
    {"LowerBoxOverflows", {{kIntroEnd, kIntroEnd + lineOf(2, 15)}}, "intro line 3 is too long"},
    {"UpperBoxFull", {{kIntroEnd, kIntroEnd + lineOf(1, 20)}}, ""},
    {"UpperBoxOverflows", {{kIntroEnd, kIntroEnd + lineOf(1, 21)}}, "intro line 3 is too long"},
    {"WrappedTextOverflows", {{"\t{2, \"结束。\"},", "\t{2, \"" + repeated("很长的一句话。", 45) + "\"},"}}, "outro line 1 is too long"},
    {"GlyphMissingInAName", {{"\"丙城\"", "\"丙☃\""}}, "its name has characters missing from the font: \"☃\" U+2603"},
    {"GlyphMissingInALine", {{"结束。", "结束☃"}}, "outro line 1 has characters missing from the font"},
    {"NoRouteType", {{"arrowtypes = {both = true, player = true, enemy = true}", "arrowtypes = {}"}}, "offers no route type"},
    {"TableNotAssigned", {{"famines = {", "local famineList = {"}}, "does not assign the table `famines`"},
    {"HintsAndWinningGhosts", withHints("\"先看乙城。\", \"" + repeated("行\\n", 13) + "行\""), ""},
    {"GhostsThatLose", withHints("\"先看乙城。\"", "{from = 1, toward = 2, type = 1}"), "its hint routes do not win the chapter"},
    {"GhostsClosedTooEarly", withHints("\"先看乙城。\"", "{from = 2, toward = 1, closed = 0.01}"), "its hint routes do not win"},
    {"HintTooLong", withHints("\"" + repeated("行\\n", 14) + "行\""), "hint 1 is too long"},
    {"GlyphMissingInAHint", withHints("\"好\", \"看☃\""), "hint 2 has characters missing from the font"},
    {"EmptyHint", withHints("\"\""), "hint 1 is empty"},
    {"GhostsWithoutHints", withHints(""), "has hint routes but no hints"},
    {"NumberLongerThanALine", {{"结束。", repeated("一", 30)}}, "outro line 1 splits a number across lines"},
    {"LoneLastCharacterThatCannotBeMended", {{"结束。", repeated("x", 46) + "好"}},
     "outro line 1 leaves one character alone on its last line: \"好\""},
    {"OldWordForTheFarPast", {{"结束。", "时间原点的人数。"}}, "outro line 1 uses \"时间原点\""},
    {"TenthsAsShares", {{"结束。", "在三成闹饥荒。"}}, "tells a time as \"三成\""},
    {"TenthsOfTheGlossary", {{"结束。", "在三格到四格半闹饥荒。"}}, ""},
    {"HalfWidthColonInChinese", {{"结束。", "记住:结束。"}}, "half-width \":\" after \"住\""},
    {"DoesNotCompile", {{"outro = {", "outro = {{"}}, "does not load"},
    // The opening poses, never solves; a line that must tell is allowed with its reason.
    {"IntroGivesAwayTheRoute", {{kIntroEnd, "\t{2, \"从乙城拖到甲城。\"},\n"}}, "intro line 2 names two cities to join"},
    {"IntroGivesAwayTheCount", {{kIntroEnd, "\t{2, \"三条路线就够。\"},\n"}}, "intro line 2 gives away a count of routes"},
    {"AnAnswerAllowedWithItsReason",
     {{kIntroEnd, "\t{2, \"从乙城拖到甲城。\"},\n"},
      {kArrows, kArrows + "\nallowed_answers = {{conversation = \"intro\", line = 2, reason = \"the first lesson\"}}"}},
     ""},
    {"AnAnswerAllowedWithoutAReason",
     {{kArrows, kArrows + "\nallowed_answers = {{conversation = \"intro\", line = 2}}"}}, "needs a conversation, a line and a reason"},
    {"TheClosingMayTellHowItWasDone", {{"结束。", "乙城的人从甲城来。三条路线。"}}, ""},
};

// GoogleTest finds this function through the type's namespace and prints the case by its name;
// without it a failure would show the bytes of the struct.
void PrintTo(const LintCase& c, std::ostream* out) { *out << c.name; }

// Its tests are registered under Fixtures/Lint, so the plain TEST(Lint, ...) tests further down
// form a suite of their own and do not clash with this fixture.
class Lint : public testing::TestWithParam<LintCase> {};

TEST_P(Lint, ReportsTheProblem) {
    const LintCase& c = GetParam();
    const std::string chapter =
        writeScratch(std::string(c.name) + ".lua", edited(readText(sourcePath("tests/chapters/fixtures/clean.lua")), c.edits));
    const LabRun run = runLab("check '" + chapter + "'");
    // A harmless edit must leave the lint silent as well as successful, so a stray warning fails
    // the case too.
    if (*c.expected == '\0') {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "");
    } else {
        EXPECT_EQ(run.status, 1);
        // Only a part of the output is looked for, since one edit can break more than one rule:
        // NoCities also leaves the famine and the target naming cities that are gone.
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

// From chapter 9 on the plan a hurried player draws first must not win. The clean chapter is won by
// just that plan (乙城's people from 甲城, who hold most of them): named as chapter 9 it has no trap;
// as chapter 8 nothing is asked of it.
TEST(HurriedPlanTest, AChapterTheHurriedPlanWinsHoldsNoTrapFromChapterNineOn) {
    const std::string clean = readText(sourcePath("tests/chapters/fixtures/clean.lua"));
    // The lint knows a chapter by its file name. Under the name level9 this text would also be
    // held against chapter 9's English catalogue, which has nothing to do with it, so only Chinese
    // is checked.
    const LabRun nine = runLab("check '" + writeScratch("level9.lua", clean) + "' --lang zh");
    EXPECT_EQ(nine.status, 1);
    // The plan is named as from, toward and type: city 2 toward city 1 with type 1, the same route
    // withHints adds by default.
    EXPECT_NE(nine.output.find("the hurried plan wins it, so it holds no trap: create 2 1 1"), std::string::npos) << nine.output;
    const LabRun eight = runLab("check '" + writeScratch("level8.lua", clean) + "' --lang zh");
    // Only the hurried plan's message is ruled out here; the exit status is left open.
    EXPECT_EQ(eight.output.find("hurried"), std::string::npos) << eight.output;
}

// The generator ends each test's name with the case's own, as in
// Fixtures/Lint.ReportsTheProblem/NoCities, where GoogleTest would otherwise put a bare index.
INSTANTIATE_TEST_SUITE_P(Fixtures, Lint, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LintCase>& info) { return std::string(info.param.name); });

// English is checked where the chapter has an English catalogue, and whenever it is asked for.
TEST(Lint, EnglishTextIsCheckedAgainstTheChaptersCatalogue) {
    // Asking for English turns a missing catalogue into a problem. The same file without --lang
    // passes in CleanChapterPrintsNothingAndSaysOk, because there the language is simply left out.
    const LabRun none = runLab("check tests/chapters/fixtures/clean.lua --lang en");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.output.find("en: has no en catalogue (po/chapters/en/clean.po)"), std::string::npos) << none.output;
    // A line whose Chinese changed since it was translated shows in Chinese, and the lint says so.
    const std::string changed = writeScratch(
        "english/level1.lua",
        edited(readText(sourcePath("level/level1.lua")), {{"那就从一条路线开始。", "那就先从一条路线开始。"}}));
    // No language is asked for: the name level1 is enough to find chapter 1's catalogue, even
    // though the file lies in a scratch folder.
    const LabRun run = runLab("check '" + changed + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("en: intro 3 has no translation, or its Chinese changed since it was translated"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(": intro 4"), std::string::npos) << run.output;  // only that line
}

TEST(Lint, CleanChapterPrintsNothingAndSaysOk) {
    const LabRun run = runLab("check tests/chapters/fixtures/clean.lua");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
    // The OK goes to the error stream, so the standard output of a clean chapter stays empty and
    // holds nothing but problems.
    EXPECT_NE(run.errors.find("OK"), std::string::npos);
}

TEST(Lint, EveryProblemIsOneLineNamingTheChapter) {
    const std::string chapter = writeScratch("two-problems.lua",
        edited(readText(sourcePath("tests/chapters/fixtures/clean.lua")), {{"cond = \"gt\"", "cond = \"ge\""}, {"{city = 3, start", "{city = 9, start"}}));
    const LabRun run = runLab("check '" + chapter + "'");
    EXPECT_EQ(run.status, 1);
    // The output is compared whole, so the order counts too: the famine comes before the target
    // although the edits are given the other way round. The order is the lint's own.
    EXPECT_EQ(run.output, chapter + ": famine 1 names no city\n" + chapter +
                              ": target 1 has the condition \"ge\"; only \"gt\" and \"lt\" exist\n");
}

TEST(Lint, RefusesWhatItCannotRead) {
    // Status 2 means the check could not be made, for want of a chapter argument, a readable
    // chapter or a usable font, and is kept apart from 1, which means a chapter was read and has
    // problems.
    EXPECT_EQ(runLab("check").status, 2);
    EXPECT_EQ(runLab("check tests/chapters/fixtures/no-such-chapter.lua").status, 2);
    EXPECT_EQ(runLab("check tests/chapters/fixtures/clean.lua --font zip::gfx/none.zip//none.bdf").status, 2);
}

}  // namespace
