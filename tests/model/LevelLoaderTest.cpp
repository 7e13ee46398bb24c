// Chapter scripts run through the embedded loader script on the real interpreter into tLevel records.
#include <gtest/gtest.h>
#include "ui/Layout.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <tuple>
#include "model/tLevelLoader.h"
#include "stream/Streams.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a script into a folder of its own and loads it through load(), which leaves the
// full result in last and the printed report in output. Both describe the latest load, as does
// issues(), so check them before loading again.
class LevelLoader : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("veldrane-loader-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder);
    }
    // This runs after a failed ASSERT as well, so no scripts are left behind.
    void TearDown() override { fs::remove_all(folder); }

    std::string chapter(const std::string& name, const std::string& source) {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before anyone loads it. Using a name again replaces the file.
        std::ofstream(path, std::ios::binary) << source;
        return path.string();
    }

    // Loads, keeping the report the game would write for the checks that want it.
    tLevelRef load(const std::string& path) {
        // The load comes before the capture starts, so output holds what writeLoadReport prints
        // and nothing printed during loading.
        last = loadLevel(path);
        testing::internal::CaptureStdout();
        writeLoadReport(stdout, last);
        output = testing::internal::GetCapturedStdout();
        // The caller gets a reference of its own, so a level from an earlier load stays usable
        // after last has been replaced.
        return last.level;
    }
    // The Lua error (if any) plus every mended entry; 0 for a clean load.
    size_t issues() const { return (last.failed() ? 1 : 0) + last.repairs.size(); }
    tLevelLoad last;
    std::string output;
};

// Every table a chapter needs, with one entry each unless a test says otherwise.
std::string chapterWith(const std::string& overrides) {
    // The overrides are appended after the defaults and the chapter runs as a script, so a later
    // assignment simply replaces the earlier one. Setting a table to nil this way takes it out of
    // the chapter.
    return "intro = {{1, 'hi'}}\n"
           "outro = {{2, 'bye'}}\n"
           "cities = {{'A', 10, 20, 1.5, 2.5}}\n"
           "profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3},\n"
           "            {aggression = 0.4, mortality = 0.5, migrationspeed = 0.6}}\n"
           "famines = {}\n"
           "wincondition = {}\n"
           "arrowtypes = {both = true, player = true, enemy = true}\n" +
           overrides;
}

TEST(LoaderScript, EmbeddedTextIsKeptByteForByte) {
    // The loader script is read back by its stream name, so it has to be registered before the
    // next line asks for it.
    registerLoaderScript();
    const std::optional<std::string> text = readStream("incbin::loader.lua");
    // The text is optional, and the checks below dereference it, so a missing stream must end the
    // test here.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 1276u);
    // The line ends are carriage return plus line feed. An editor or checkout that turned them
    // into plain line feeds would fail here and change the size above.
    EXPECT_EQ(text->rfind("function loadlevel(fn)\r\n\tdofile(fn)\r\n", 0), 0u);
    // The last six bytes are a line end, the word "end" and one space, with no line break after
    // it. Trimming trailing blanks from the script would break this.
    EXPECT_EQ(text->substr(text->size() - 6), "\r\nend ");
    EXPECT_NE(text->find("\r\n\t\r\n"), std::string::npos);  // blank lines hold one tab
    EXPECT_NE(text->find("\r\n\t\t\t\t\t\t\t\t\tt.player and 1 or 0,"), std::string::npos);
}

TEST_F(LevelLoader, FullChapterBecomesALevel) {
    // The decimal escapes are UTF-8 bytes: 229, 164, 143 make 夏 and 229, 159, 142 make 城. The
    // script therefore stays plain ASCII while the names it produces do not.
    const tLevelRef level = load(chapter("full.lua",
        "intro = {{1, '\\229\\164\\143'}, {2, 'second'}}\n"
        "outro = {{1, 'end'}}\n"
        "cities = {{'\\229\\164\\143\\229\\159\\142', 100, 200, 1.25, 0.5}, {'B', 300, 50, 0, 3}, {'C', 5, 6, 7, 8}}\n"
        "profiles = {{aggression = 0.1, mortality = 0.2, migrationspeed = 0.3},\n"
        "            {aggression = 0.4, mortality = 0.5, migrationspeed = 0.6}}\n"
        "famines = {{city = 2, start = 0.25, stop = 0.5, rate = 0.9}}\n"
        "wincondition = {{city = 0, people = 1, cond = 'gt', amt = 3.5}, {city = 3, people = 2, cond = 'lt', amt = 1}}\n"
        "arrowtypes = {both = false, player = true}\n"));
    // A clean load reports nothing at all, so an empty output is itself part of what is checked.
    EXPECT_EQ(output, "");
    EXPECT_EQ(issues(), 0u);

    ASSERT_EQ(level->intro->words.size(), 2u);
    EXPECT_EQ(level->intro->words[0]->person, 1);
    EXPECT_EQ(level->intro->words[0]->word, u"夏");
    EXPECT_EQ(level->intro->words[1]->person, 2);
    ASSERT_EQ(level->outro->words.size(), 1u);  // the script's lower-case pushoutro reaches pushOutro
    EXPECT_EQ(level->outro->words[0]->word, u"end");

    ASSERT_EQ(level->cities.size(), 3u);
    // city() counts from 1 as the scripts do, while the cities vector counts from 0. The reference
    // stays good because level holds the chapter for the rest of the test.
    const tCity& first = *level->city(1);
    EXPECT_EQ(first.name, u"夏城");
    EXPECT_EQ(first.x, 100.0f);
    EXPECT_EQ(first.y, 200.0f);
    EXPECT_EQ(first.present->a, 1.25f);
    EXPECT_EQ(first.present->b, 0.5f);
    EXPECT_EQ(level->city(3)->name, u"C");

    // Exact comparison works because the script's 0.1 and the literal 0.1f are rounded to the same
    // float.
    EXPECT_EQ(level->ourProfile->aggression, 0.1f);
    EXPECT_EQ(level->ourProfile->migration, 0.3f);
    EXPECT_EQ(level->otherProfile->mortality, 0.5f);

    ASSERT_EQ(level->famines.size(), 1u);
    // The famine keeps the script's own number, 2, and looking it up through city() gives B, the
    // second city. Used directly as an index into the vector it would give C.
    EXPECT_EQ(level->city(level->famines[0]->cityId)->name, u"B");
    EXPECT_EQ(level->famines[0]->start, 0.25f);
    EXPECT_EQ(level->famines[0]->stop, 0.5f);
    EXPECT_EQ(level->famines[0]->rate, 0.9f);

    ASSERT_EQ(level->winConds.size(), 2u);
    // A target may name city 0, which is no entry of the list, and the number is kept as written.
    EXPECT_EQ(level->winConds[0]->cityId, 0);
    EXPECT_EQ(level->winConds[0]->peopleId, 1);
    // The word 'gt' is stored as 1, and 'lt' in the second target as 0.
    EXPECT_EQ(level->winConds[0]->condType, 1);
    EXPECT_EQ(level->winConds[0]->number, 3.5f);
    // A target knows the level it belongs to, and the address must be that of the level returned
    // here, not of some copy made during loading.
    EXPECT_EQ(level->winConds[0]->level, level.get());
    EXPECT_EQ(level->winConds[1]->condType, 0);

    EXPECT_EQ(level->arrowBOTH, 0);
    EXPECT_EQ(level->arrowOUR, 1);
    // The script does not mention enemy at all, and a missing switch reads the same as one set to
    // false.
    EXPECT_EQ(level->arrowOTHER, 0);
}

TEST_F(LevelLoader, ValuesConvertAsTheScriptWroteThem) {
    // These values are odd but usable: a line without words, one with a value too many, positions
    // ending in a half, a number given as a string and a fractional people number.
    const tLevelRef level = load(chapter("values.lua", chapterWith(
        "intro = {{1}, {2, 'said', 'ignored'}}\n"
        "cities = {{'A', 100.5, 101.5, '2', 0}, {'B', 1, 1, 0, 0}}\n"
        "profiles = {{aggression = 1}, {aggression = 2}, {aggression = 3}}\n"
        "wincondition = {{city = 1, people = 2.7, cond = 'gt', amt = 1},  {city = 1, people = 1, cond = 'GT', amt = 1},\n"
        "                {city = 1, people = 1, cond = 'gt ', amt = 1}, {city = 1, people = 1, cond = 'lt', amt = 1}}\n"
        "arrowtypes = {both = true, player = 0}\n")));
    // Such conversions are silent. They are neither errors nor repairs, so the report stays empty.
    EXPECT_EQ(output, "");

    ASSERT_EQ(level->intro->words.size(), 2u);
    ASSERT_EQ(level->cities.size(), 2u);
    // A line with a person and no words is kept with an empty text and not skipped. In the next
    // line, the third value is ignored.
    EXPECT_EQ(level->intro->words[0]->word, u"");
    EXPECT_EQ(level->intro->words[1]->word, u"said");
    // Positions are rounded to whole pixels with halves going to the even number, so 100.5 becomes
    // 100 and 101.5 becomes 102.
    EXPECT_EQ(level->city(1)->x, 100.0f);
    EXPECT_EQ(level->city(1)->y, 102.0f);
    // The script gave the string '2', which Lua converts where a number is wanted. The strict
    // reader refuses a string in this place.
    EXPECT_EQ(level->city(1)->present->a, 2.0f);

    EXPECT_EQ(level->ourProfile->aggression, 1.0f);
    EXPECT_EQ(level->otherProfile->aggression, 3.0f);  // a third profile replaces the second
    EXPECT_EQ(level->otherProfile->mortality, 0.0f);

    ASSERT_EQ(level->winConds.size(), 4u);
    // The people number loses its fraction, so 2.7 becomes 2. Rounding it as positions are rounded
    // would give 3.
    EXPECT_EQ(level->winConds[0]->peopleId, 2);
    // Only the exact text 'gt' gives 1. The upper-case form, the one with a trailing space and
    // 'lt' all give 0.
    const int condTypes[] = {1, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(level->winConds[i]->condType, condTypes[i]) << i;

    EXPECT_EQ(level->arrowBOTH, 1);
    EXPECT_EQ(level->arrowOUR, 1);  // the number 0 counts as set
    EXPECT_EQ(level->arrowOTHER, 0);
}

TEST_F(LevelLoader, MissingFileGivesAnEmptyLevelAndTheErrorOnStandardOutput) {
    const tLevelRef level = load((folder / "absent.lua").string());
    // The report puts ERROR on a line of its own and the message after it. The rest of the message
    // is left open here.
    EXPECT_EQ(output.rfind("ERROR\ncannot open ", 0), 0u) << output;
    EXPECT_EQ(issues(), 3u);  // the error and two neutral profiles
    EXPECT_TRUE(level->cities.empty());
    EXPECT_TRUE(level->intro->words.empty());
    EXPECT_TRUE(level->outro->words.empty());
    // The game never sees an empty profile.
    ASSERT_TRUE(level->ourProfile && level->otherProfile);
    for (const auto& profile : {level->ourProfile, level->otherProfile}) {
        EXPECT_EQ(profile->aggression, 0.0f);
        // The neutral mortality is 1 while the other two numbers are 0, so a record filled with
        // zeros would not pass as a neutral profile.
        EXPECT_EQ(profile->mortality, 1.0f);
        EXPECT_EQ(profile->migration, 0.0f);
    }
}

TEST_F(LevelLoader, MissingTableIsNamedBeforeAnythingIsPushed) {
    const tLevelRef level = load(chapter("nofamines.lua", chapterWith("famines = nil\n")));
    // The whole report is compared: first the error, then the repairs, one to a line and each
    // starting with the chapter's path. The profiles count as missing although the script gives
    // them, because the load stopped before reaching them.
    EXPECT_EQ(output, "ERROR\n" + (folder / "nofamines.lua").string() + ": the chapter has no table `famines`\n" +
                      (folder / "nofamines.lua").string() + ": profile of our people missing, a neutral one is used\n" +
                      (folder / "nofamines.lua").string() + ": profile of the other people missing, a neutral one is used\n");
    // The script does fill intro and cities. They are empty here because the needed tables are
    // looked for before the first entry is handed over.
    EXPECT_TRUE(level->intro->words.empty());
    EXPECT_TRUE(level->cities.empty());
}

TEST_F(LevelLoader, ErrorMidWalkKeepsWhatWasPushedBefore) {
    // The second entry is a string where a table is expected, so the walk fails partway through
    // intro.
    const tLevelRef broken = load(chapter("badintro.lua", chapterWith("intro = {{1, 'a'}, 'not a table'}\n")));
    EXPECT_EQ(output.rfind("ERROR\n", 0), 0u) << output;
    // The entry before the bad one stays in the level, while outro, which comes after intro, is
    // never reached.
    EXPECT_EQ(broken->intro->words.size(), 1u);
    EXPECT_TRUE(broken->outro->words.empty());
}

TEST_F(LevelLoader, LoadingAgainGivesAnIndependentLevel) {
    const std::string path = chapter("again.lua", chapterWith(""));
    const tLevelRef first = load(path);
    const tLevelRef second = load(path);
    // The references are compared, not the contents: the same file must give a new level each
    // time, and the check on the cities below shows that the parts are not shared either.
    EXPECT_NE(first, second);
    ASSERT_EQ(first->cities.size(), 1u);
    ASSERT_EQ(second->cities.size(), 1u);
    EXPECT_NE(first->cities[0], second->cities[0]);
    EXPECT_EQ(second->cities[0]->name, u"A");
    // Still one word after the second load, so loading again does not add to a level that was
    // returned before.
    EXPECT_EQ(first->intro->words.size(), 1u);
}

TEST_F(LevelLoader, EntriesNamingNoCityAreDroppedAndAMissingProfileMadeNeutral) {
    // The chapter has one city. A famine therefore has to name city 1, so those with 2 and 0 go,
    // and the single profile leaves the other people without one.
    const tLevelRef level = load(chapter("mend.lua", chapterWith(
        "profiles = {{aggression = 0.7}}\n"
        "famines = {{city = 1, rate = 0.5}, {city = 2}, {city = 0}}\n"
        "wincondition = {{city = 0, cond = 'gt'}, {city = -1}, {city = 1}, {city = 2}}\n")));
    ASSERT_EQ(level->famines.size(), 1u);
    EXPECT_EQ(level->famines[0]->rate, 0.5f);
    // Targets are treated more loosely than famines: 0 and -1 are kept, and just the one naming
    // city 2, past the end of the list, is dropped.
    ASSERT_EQ(level->winConds.size(), 3u);
    EXPECT_EQ(level->winConds[2]->cityId, 1);
    EXPECT_EQ(level->ourProfile->aggression, 0.7f);
    ASSERT_TRUE(level->otherProfile);
    EXPECT_EQ(level->otherProfile->aggression, 0.0f);

    const std::string at = (folder / "mend.lua").string() + ": ";
    // Entries are numbered by their place in the script, counted from 1. The famine with city 0 is
    // still called the third although the second was dropped before it, so an author can find it.
    EXPECT_EQ(output, at + "famine 2 (city 2) dropped, the chapter has 1 cities\n" +
                      at + "famine 3 (city 0) dropped, the chapter has 1 cities\n" +
                      at + "target 4 (city 2) dropped, the chapter has 1 cities\n" +
                      at + "profile of the other people missing, a neutral one is used\n");
    // Three dropped entries and one neutral profile make four, with no error among them.
    EXPECT_EQ(issues(), 4u);
}

// Hints are optional: a chapter written before them loads with none, and one with them gets them in order.
TEST_F(LevelLoader, HintsAndGhostRoutesAreReadWhenGivenAndOptional) {
    const tLevelRef plain = load(chapter("plain.lua", chapterWith("")));
    EXPECT_EQ(issues(), 0u) << output;
    EXPECT_TRUE(plain->hints.empty());
    EXPECT_TRUE(plain->hintRoutes.empty());

    const tLevelRef level = load(chapter("hints.lua", chapterWith(
        "cities = {{'A', 10, 20, 1, 0}, {'B', 30, 40, 0, 1}, {'C', 50, 60, 0, 0}}\n"
        "hints = {'\\229\\164\\143 idea', 'look at B'}\n"
        "hintroutes = {{from = 2, toward = 1}, {from = 1, toward = 3, type = 3, drawn = 0.25, closed = 0.75}}\n")));
    // A route without type or times is complete as it stands, so filling in the defaults does not
    // count as a repair.
    EXPECT_EQ(issues(), 0u) << output;
    ASSERT_EQ(level->hints.size(), 2u);
    EXPECT_EQ(level->hints[0], u"夏 idea");
    EXPECT_EQ(level->hints[1], u"look at B");
    ASSERT_EQ(level->hintRoutes.size(), 2u);
    const tHintRoute& plainRoute = level->hintRoutes[0];
    // The tied fields are compared as one, and the last 1 is the default type of a route that
    // names none.
    EXPECT_EQ(std::tie(plainRoute.from, plainRoute.toward, plainRoute.arrowType), std::tuple(2, 1, 1));
    EXPECT_EQ(plainRoute.startTime, 0.0f);
    EXPECT_EQ(plainRoute.endTime, 1.0f);  // never closed: open to the far past
    const tHintRoute& timed = level->hintRoutes[1];
    EXPECT_EQ(std::tie(timed.from, timed.toward, timed.arrowType), std::tuple(1, 3, 3));
    EXPECT_EQ(timed.startTime, 0.25f);
    EXPECT_EQ(timed.endTime, 0.75f);
}

// A ghost the player could not draw is dropped and named; hints that are not tables stop the chapter.
TEST_F(LevelLoader, GhostRoutesThePlayerCouldNotDrawAreDropped) {
    // Each bad route breaks one rule: a city past the list, the same city twice, a type of 4,
    // equal times, and a closing time of 0/0. That last one is not a number and fails any ordering
    // test. The first and the seventh are good.
    const tLevelRef level = load(chapter("ghosts.lua", chapterWith(
        "cities = {{'A', 10, 20, 1, 0}, {'B', 30, 40, 0, 1}}\n"
        "hints = {'h'}\n"
        "hintroutes = {{from = 1, toward = 2}, {from = 1, toward = 3}, {from = 2, toward = 2}, {from = 2, toward = 1, type = 4},\n"
        "              {from = 2, toward = 1, drawn = 0.5, closed = 0.5}, {from = 2, toward = 1, closed = 0/0},\n"
        "              {from = 2, toward = 1, type = 2, drawn = 0.5}}\n")));
    const std::string at = (folder / "ghosts.lua").string() + ": ";
    EXPECT_EQ(output, at + "hint route 2 dropped, it needs two different cities of the 2\n" +
                      at + "hint route 3 dropped, it needs two different cities of the 2\n" +
                      at + "hint route 4 dropped, its type must be 1, 2 or 3\n" +
                      at + "hint route 5 dropped, its times must lie on the time bar, drawn before closed\n" +
                      at + "hint route 6 dropped, its times must lie on the time bar, drawn before closed\n");
    ASSERT_EQ(level->hintRoutes.size(), 2u);
    // This is the seventh route of the script, which moved up to second place once the five
    // between were dropped.
    EXPECT_EQ(level->hintRoutes[1].arrowType, 2);
    EXPECT_EQ(level->hintRoutes[1].startTime, 0.5f);

    // A bad entry inside a list is dropped, but a value that is no list at all fails the chapter.
    // The returned level is not needed here, as last and output hold what is checked.
    for (const char* wrong : {"hints = 'look at B'\n", "hintroutes = 3\n"}) {
        load(chapter("wrong.lua", chapterWith(wrong)));
        EXPECT_TRUE(last.chapterFailed) << wrong;
        EXPECT_NE(output.find("not a table"), std::string::npos) << output;
    }
}

// A player may open any unlocked chapter first, so each shipped chapter must stand alone.
TEST_F(LevelLoader, ShippedChaptersLoadCleanlyOnTheirOwn) {
    for (int n = 1; n <= layout::kChapterCount; ++n) {
        const fs::path path = fs::path(VELDRANE_SOURCE_DIR) / "level" / ("level" + std::to_string(n) + ".lua");
        // A gap in the numbering ends the test here with the path named, before a failed load
        // could blur the reason.
        ASSERT_TRUE(fs::exists(path)) << path;
        const tLevelRef level = load(path.string());
        // The report is printed along with the path, so a failure shows which entry of which
        // chapter was mended or refused.
        EXPECT_EQ(issues(), 0u) << path << "\n" << output;
        EXPECT_FALSE(level->cities.empty()) << path;
        // A chapter without cities or without targets would still load with no issue, so both are
        // checked separately.
        EXPECT_FALSE(level->winConds.empty()) << path;
    }
}

}  // namespace
