// Chapters as data: written, read back by the strict reader and by the script loader, and hostile files refused.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "model/ChapterList.h"
#include "model/ChapterProcess.h"
#include "model/ChapterText.h"
#include "model/ChapterReader.h"
#include "model/ChapterWriter.h"
#include "sim/ChapterFingerprint.h"

namespace {

namespace fs = std::filesystem;

// Every field of a chapter the game reads, each number exactly, as one text to compare.
std::string everything(const tLevel& level) {
    std::string out;
    auto num = [&](double v) {
        char text[40];
        // The %a form writes a double in hexadecimal without rounding, so two numbers give the
        // same text only if they hold the same value. It also tells -0.0 from 0.0, which == would
        // call equal. The space after it keeps neighbouring numbers apart.
        std::snprintf(text, sizeof text, "%a ", v);
        out += text;
    };
    // The brackets make an empty text show as "[] " and stop two neighbouring texts from merging
    // into one.
    auto text = [&](const tText& t) { out += "[" + toUtf8(t) + "] "; };
    text(level.title);
    num(level.par.routes);
    num(level.par.atLeast);
    out += level.par.fingerprint + "\n";
    // The braces build a list of the two dialog references, so one loop covers intro and then
    // outro. The order is fixed, as the result is compared as plain text.
    for (const auto& dialog : {level.intro, level.outro})
        for (const auto& w : dialog->words) num(w->person), text(w->word);
    out += "\n";
    // The population is read through c->present without a test, so a city built by hand must be
    // given one before its level comes here.
    for (const auto& c : level.cities)
        text(c->name), text(c->englishName), num(c->x), num(c->y), num(c->present->a), num(c->present->b);
    // Both profiles are dereferenced here as well. Loaded levels have them even after a failure,
    // but a level made in a test must set both first.
    for (const auto& p : {level.ourProfile, level.otherProfile}) num(p->aggression), num(p->mortality), num(p->migration);
    for (const auto& f : level.famines) num(f->cityId), num(f->start), num(f->stop), num(f->rate);
    for (const auto& t : level.winConds) num(t->cityId), num(t->peopleId), num(t->condType), num(t->number);
    // The arrow switches go through num too, so a set one reads as 0x1p+0 and an unset one as
    // 0x0p+0.
    num(level.arrowOUR), num(level.arrowOTHER), num(level.arrowBOTH);
    for (const auto& h : level.hints) text(h);
    for (const auto& r : level.hintRoutes) num(r.from), num(r.toward), num(r.arrowType), num(r.startTime), num(r.endTime);
    for (const auto& w : level.unbreakable) text(w);
    return out;
}

class ChapterData : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id and the test's name together give each test its own folder, so test
        // programs running at the same time do not overwrite or delete each other's files.
        folder = fs::temp_directory_path() /
                 ("veldrane-data-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    // GoogleTest calls this even when an ASSERT ended the test early, so the folder goes in that
    // case too.
    void TearDown() override { fs::remove_all(folder); }
    std::string file(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before its path is handed back. A second call with the same name replaces the
        // earlier content.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

// Each shipped chapter is plain data: the reader reads it as the script loader runs it; written,
// it reads back the same through both, with the same fingerprint, and writes the same text again.
TEST_F(ChapterData, ShippedChaptersRoundTrip) {
    const std::vector<std::string> chapters = chapterFiles(VELDRANE_SOURCE_DIR "/level");
    // Without a fixed count, a wrong folder or a short listing would let the loop below pass with
    // little or nothing checked.
    ASSERT_EQ(chapters.size(), 20u);
    for (const std::string& path : chapters) {
        SCOPED_TRACE(path);
        const tLevelLoad script = loadLevel(path);
        ASSERT_TRUE(script.clean()) << script.error;
        const tLevelLoad data = loadChapterData(path);
        ASSERT_TRUE(data.clean()) << data.error;
        // The two loaders are compared with each other and not with stored values, so a chapter's
        // numbers can change without touching this test.
        EXPECT_EQ(everything(*data.level), everything(*script.level));

        // The text is written from the script loader's level and read by the strict reader, so a
        // value that the two understand differently shows up in the comparison below.
        const std::string written = writeChapter(*script.level);
        const tLevelLoad back = readChapterData(written, "written");
        ASSERT_TRUE(back.clean()) << back.error;
        EXPECT_EQ(everything(*back.level), everything(*script.level));
        EXPECT_EQ(chapterFingerprint(*back.level), chapterFingerprint(*script.level));
        // Writing what was read back must give the same bytes. This would catch a number or an
        // escape that changes its spelling on each pass even though its value holds.
        EXPECT_EQ(writeChapter(*back.level), written);

        // The same text now runs as a Lua script. The file is replaced on each pass, so its name
        // can stay the same.
        const tLevelLoad rerun = loadLevel(file("written.lua", written));
        ASSERT_TRUE(rerun.clean()) << rerun.error;
        EXPECT_EQ(everything(*rerun.level), everything(*script.level));
    }
}

// What the shipped chapters never hold: a title, a par, escapes, numbers no short decimal gives,
// hint routes with times; both loaders read the written file alike.
TEST_F(ChapterData, PublishedFieldsAndAwkwardValuesRoundTrip) {
    tLevel level;
    // The quote, the backslash and the line break cannot stand bare in a quoted Lua string, so the
    // writer has to escape them, while the Chinese text around them must come through unchanged.
    level.title = u"两座城 \"引号\" \\ 和\n换行";
    // Three routes with two proved is a par whose two numbers differ. The case where they are
    // equal is written in another form and is checked at the end of this test.
    level.par = {3, 2, "0123456789abcdef"};
    // The space after \x01 matters: a C++ hex escape takes as many hex digits as follow, so the
    // "a" of "and" would otherwise become part of the character.
    level.intro->addWord(1, u"tab\there\x01 and \x7f");
    level.outro->addWord(2, u"");
    // The populations include a fraction that binary cannot hold exactly, a very small number, one
    // close to the largest float and a negative one.
    for (const float x : {0.1f, 1e-7f, 3.4e38f, -2.5f}) {
        auto city = std::make_shared<tCity>();
        city->name = u"城";
        city->x = 639;
        city->y = -5;
        // nextafter gives the float just above 1.2f. Printed with six digits it would read 1.2 and
        // come back as its lower neighbour, so this fails if the writer gives too few digits.
        city->present = std::make_shared<tPopulation>(tPopulation{x, std::nextafter(1.2f, 2.0f)});
        // Some with the name their author gave them in English.
        if (x < 0.5f) city->englishName = u"North \"Port\"";
        level.cities.push_back(city);
    }
    // Negative zero equals zero under ==, so a lost sign is seen only because everything()
    // compares the %a text.
    level.ourProfile = std::make_shared<tProfile>(tProfile{-0.0f, 1.0f, 600.0f});
    level.otherProfile = std::make_shared<tProfile>(tProfile{0.3f, 0.999f, 1.0f / 3.0f});
    level.famines.push_back(std::make_shared<tFamine>(tFamine{0.25f, 0.75f, 0.01f, 2}));
    auto target = std::make_shared<tWinCond>();
    // City 0 names no entry of the list, which counts from 1, yet a target may carry it and must
    // not be dropped as a famine with city 0 would be.
    target->cityId = 0;
    target->peopleId = 2;
    target->condType = 0;
    target->number = 0.05f;
    level.winConds.push_back(target);
    level.arrowOTHER = level.arrowBOTH = true;
    level.hints = {u"提示"};
    // Both routes join two different cities of the four, use a type from 1 to 3 and are drawn
    // before they are closed. Anything else would be dropped as a repair, and the load would no
    // longer match the level.
    level.hintRoutes = {{1, 2, 3, 0.125f, 0.875f}, {4, 3, 1, 0.0f, 1.0f}};
    level.unbreakable = {u"两座"};

    const std::string written = writeChapter(level);
    const tLevelLoad data = readChapterData(written, "written");
    ASSERT_TRUE(data.clean()) << data.error;
    EXPECT_EQ(everything(*data.level), everything(level));
    const tLevelLoad script = loadLevel(file("published.lua", written));
    ASSERT_TRUE(script.clean()) << script.error;
    EXPECT_EQ(everything(*script.level), everything(level));
    // And through the child process's bytes.
    tLevelLoad carried;
    // The script loader's result is packed into bytes and unpacked into a fresh record, so nothing
    // in carried comes from the level above by sharing.
    ASSERT_TRUE(decodeLevelLoad(encodeLevelLoad(script), carried));
    EXPECT_EQ(everything(*carried.level), everything(level));
    // Played in English, a city shows its English name and keeps its written one for the fingerprint.
    const uint64_t fingerprint = chapterFingerprint(*data.level);
    useEnglishCityNames(*data.level);
    // City 0 was built with 0.1, which is under 0.5, so it has an English name. City 2 was built
    // with 3.4e38 and has none, so it keeps the written one.
    EXPECT_EQ(toUtf8(data.level->cities[0]->name), "North \"Port\"");
    EXPECT_EQ(toUtf8(data.level->cities[2]->name), "城");
    EXPECT_EQ(chapterFingerprint(*data.level), fingerprint);

    // The script loader keeps a fingerprint only when it is one.
    const tLevelLoad odd = loadLevel(file("odd.lua", writeChapter(level) + "par = {routes = 2, proved = true, fingerprint = '../../x'}\n"));
    EXPECT_EQ(odd.level->par.routes, 2);
    // A malformed fingerprint is emptied by itself, and the rest of the par stays.
    EXPECT_EQ(odd.level->par.fingerprint, "");

    // With routes and atLeast equal, the writer says proved = true in place of an atleast number,
    // and reading that must restore atLeast to 3.
    level.par = {3, 3, ""};
    EXPECT_NE(writeChapter(level).find("par = {routes = 3, proved = true}"), std::string::npos);
    EXPECT_EQ(everything(*readChapterData(writeChapter(level), "proved").level), everything(level));
}

// What a hand author may write beyond what the writer writes: comments, semicolons, single
// quotes, escapes, numbers of every decimal form, fields in any order, optional tables left out.
TEST_F(ChapterData, HandWrittenFormsRead) {
    // The C++ literals double the backslashes. Lua sees \' for a quote, \65 for the letter A, and
    // a backslash before a real line break, which stands for the break itself.
    const tLevelLoad load = readChapterData(
        "--[==[ a long\ncomment ]==] intro = { {1, 'a\\'b\\65\\\nc'}; } ; outro = {}\n"
        "cities = {{\"A\", 10.5, 11.5, .5, 5.}, {'B', -3, 1e2, 2E-1, - 1}, } -- trailing\n"
        "profiles = {{migrationspeed = 3, aggression = 1, mortality = 2}, {aggression = 0, mortality = 1, migrationspeed = 0}}\n"
        "famines = {} wincondition = {{amt = 1, cond = 'lt', people = 2, city = 1}}\n"
        "arrowtypes = {player = true}\nhintroutes = {{from = 1, toward = 2}}\n",
        "hand");
    ASSERT_TRUE(load.clean()) << load.error;
    const tLevel& level = *load.level;
    EXPECT_EQ(level.intro->words[0]->word, u"a'bA\nc");
    EXPECT_EQ(level.city(1)->x, 10.0f);  // halves to even, as the script loader reads a whole pixel
    EXPECT_EQ(level.city(1)->y, 12.0f);
    // A number may begin with its point, as .5 does here, or end with it, as 5. does in the same
    // city.
    EXPECT_EQ(level.city(1)->present->a, 0.5f);
    EXPECT_EQ(level.city(2)->y, 100.0f);
    // This was written as "- 1": the minus is a token of its own, so a space may stand between it
    // and the number.
    EXPECT_EQ(level.city(2)->present->b, -1.0f);
    // The profile lists migrationspeed first, so this shows that fields are matched by name and
    // not by position.
    EXPECT_EQ(level.ourProfile->migration, 3.0f);
    EXPECT_EQ(level.winConds[0]->condType, 0);
    // Only player is given in arrowtypes, and the two missing switches read as false.
    EXPECT_TRUE(level.arrowOUR && !level.arrowBOTH && !level.arrowOTHER);
    ASSERT_EQ(level.hintRoutes.size(), 1u);
    // The route names just its two ends. The type then falls back to 1 and the end time to 1, the
    // same defaults the script loader uses.
    EXPECT_EQ(level.hintRoutes[0].arrowType, 1);
    EXPECT_EQ(level.hintRoutes[0].endTime, 1.0f);
}

// The tables every chapter needs on lines 1 to 7, then `extra` from line 8; a table `extra`
// assigns at the start of a line leaves its line here blank.
std::string minimal(const std::string& extra) {
    const char* const lines[] = {
        "intro = {}", "outro = {}", "cities = {{'A', 1, 2, 3, 4}}",
        "profiles = {{aggression = 0, mortality = 1, migrationspeed = 0}, {aggression = 0, mortality = 1, migrationspeed = 0}}",
        "famines = {}", "wincondition = {}", "arrowtypes = {}"};
    std::string out;
    for (const std::string line : lines) {
        // The name is cut to include " = ", so for "cities = {{..." it is "cities = ". A longer
        // name that merely begins with the same letters does not match.
        const std::string name = line.substr(0, line.find(' ') + 3);
        // A match counts at the very start of extra or right after a line break. Leaving the
        // default in place would make the reader report the table as given twice instead of the
        // mistake under test.
        const bool replaced = extra.rfind(name, 0) == 0 || extra.find("\n" + name) != std::string::npos;
        // The line break is added even for a blanked line, which keeps seven lines ahead of extra
        // whichever tables it replaces.
        out += (replaced ? "" : line) + "\n";
    }
    return out + extra;
}

std::string repeated(const std::string& item, std::size_t count) {
    std::string out;
    // The item brings its own separator, so the list ends with a comma. Lua tables allow that, and
    // it does not hide the limit being tested.
    for (std::size_t i = 0; i < count; ++i) out += item;
    return out;
}

TEST_F(ChapterData, HostileAndMistakenFilesAreRefusedNamingTheLine) {
    struct Case {
        std::string text;
        std::string error;  // the whole "PATH:LINE: why" or its start
    };
    const std::vector<Case> cases = {
        // code of every kind
        {minimal("os.exit()\n"), "f:8: expected `=` after `os`, found `.`"},
        {minimal("x = print('hi')\n"), "f:8: `print` is a name, not a value"},
        {minimal("function f() end\n"), "f:8: `function` begins code"},
        {minimal("local x = 1\n"), "f:8: `local` begins code"},
        {minimal("title = 'a' .. 'b'\n"), "f:8: expected a name such as `cities`, found `.`"},
        {minimal("par = {routes = 1 + 1, proved = true}\n"), "f:8: expected `,` or `}` after a value, found `+`"},
        {minimal("title = [[long]]\n"), "f:8: long strings are not accepted"},
        {minimal("hints = {[1] = 'x'}\n"), "f:8: bracketed keys are not accepted"},
        {minimal("hints = {nil}\n"), "f:8: `nil` is no value"},
        {minimal("title = -'a'\n"), "f:8: a minus may stand only before a number"},
        {minimal("title = 0x10\n"), "f:8: not a decimal number"},
        {minimal("title = 1e\n"), "f:8: a number's exponent has no digits"},
        {minimal("setmetatable = {}\n"), "f:8: `setmetatable` is no table of a chapter"},
        // broken or repeated structure
        {minimal("title = 'x\n"), "f:8: a string is never closed"},
        {minimal("title = 'a\\q'\n"), "f:8: a string has an escape Lua does not know, \\q"},
        {minimal("title = '\\256'\n"), "f:8: the escape \\256 is past 255"},
        {minimal("title = '\xe5\xa4'\n"), "f:8: a string is not valid UTF-8"},
        {minimal("title = '\\192\\128'\n"), "f:8: a string is not valid UTF-8"},  // an overlong zero
        {minimal("title = '\xed\xa0\x80'\n"), "f:8: a string is not valid UTF-8"},  // a surrogate
        {minimal("hints = {\n'a',\n"), "f:8: a table is never closed"},
        {minimal("--[[ open\n"), "f:8: a long comment is never closed"},
        {minimal("title = 'a'\ntitle = 'b'\n"), "f:9: `title` is given twice"},
        {minimal("par = {routes = 1, routes = 2}\n"), "f:8: the field `routes` is given twice"},
        {minimal("").substr(0, minimal("").find("arrowtypes")), "f: the chapter has no table `arrowtypes`"},
        // entries of the wrong shape
        {minimal("cities = {{'A', 1, 2, 3}}\n"), "f:8: a city is a table of 5 values without names"},
        {minimal("cities = {{'A', '1', 2, 3, 4}}\n"), "f:8: value 2 of a city must be a number, not a string"},
        {minimal("intro = {{1, 2}}\n"), "f:8: value 2 of a line of `intro` must be a string, not a number"},
        {minimal("famines = {{city = 1, start = 0, stop = 1}}\n"), "f:8: a famine needs its `rate`"},
        {minimal("famines = {{city = 1, start = 0, stop = 1, rat = 1}}\n"), "f:8: a famine has no field `rat`"},
        {minimal("wincondition = {{city = 1, people = 1, cond = 'GT', amt = 1}}\n"), "f:8: a target's `cond` must be"},
        {minimal("arrowtypes = {both = 1}\n"), "f:8: `arrowtypes`'s `both` must be true or false"},
        {minimal("profiles = {{aggression = 0, mortality = 1, migrationspeed = 0},\n{aggression = 0, mortality = 1, migrationspeed = 0},\n"
                 "{aggression = 0, mortality = 1, migrationspeed = 0}}\n"),
         "f:10: a chapter has two profiles"},
        {minimal("hints = {'a', x = 'b'}\n"), "f:8: `hints` is a list"},
        {minimal("par = {routes = 2}\n"), "f:8: a par is either `proved = true` or has `atleast`"},
        {minimal("title = {}\n"), "f:8: `title` must be a string, not a table"},
        {minimal("par = {routes = 1, proved = true, fingerprint = \"0123456789ABCDEF\"}\n"),
         "f:8: the par's `fingerprint` must be sixteen hex digits"},
        // past the limits, named where they were crossed
        {minimal("cities = {\n" + repeated("{'A', 1, 2, 3, 4},\n", 51) + "}\n"), "f:59: the chapter lists more than 50 cities"},
        {minimal("cities = {{'" + std::string(61, 'n') + "', 1, 2, 3, 4}}\n"), "f:8: the chapter has a city name longer than 60 bytes"},
        {minimal("title = '" + std::string(4097, 't') + "'\n"), "f:8: a string is longer than 4096 bytes"},
        {minimal("title = '" + std::string(121, 't') + "'\n"), "f:8: the chapter has a title longer than 120 bytes"},
        {minimal("hints = {{{{{}}}}}\n"), "f:8: tables are nested more than 4 deep"},
        {minimal("hints = {" + repeated("1,", kMaxDataValues) + "}\n"), "f:8: the chapter holds more than 200000 values"},
        {minimal("hints = {'" + std::string(5, 'x') + "', " + std::string(41, 'x') + "}"), "f:8: `" + std::string(40, 'x') + "` is a name"},
        {minimal("par = {" + std::string(33, 'r') + " = 1}\n"), "f:8: a field's name is longer than 32 bytes"},
        {minimal("title = '\x1b'\nx\x01"), "f:9: expected `=` after `x`, found a byte 1"},
    };
    for (const Case& c : cases) {
        // Just the last 200 characters go into the trace: what differs between cases stands at the
        // end, after the common tables, and the case with too many values is far too long to
        // print.
        SCOPED_TRACE(c.text.substr(c.text.size() > 200 ? c.text.size() - 200 : 0));
        const tLevelLoad load = readChapterData(c.text, "f");
        EXPECT_TRUE(load.chapterFailed);
        // The actual error is cut to the length of the expected one, so a case can give the whole
        // message or just its start. An error that is too short still fails.
        EXPECT_EQ(load.error.substr(0, c.error.size()), c.error);
        // Whatever was refused, the game gets a chapter it can show.
        EXPECT_TRUE(load.level->ourProfile && load.level->otherProfile);
    }
}

// The loader's mending holds for data too: an entry naming no city is dropped, loudly.
TEST_F(ChapterData, MendsAsTheScriptLoaderDoes) {
    // There is one city, so city 9 names nothing, and a par of 1 route cannot have 2 proved. Both
    // entries are well formed, so the reader accepts the text and the mending deals with them.
    const tLevelLoad load = readChapterData(minimal("famines = {{city = 9, start = 0, stop = 1, rate = 1}}\n"
                                                    "par = {routes = 1, atleast = 2}\n"),
                                            "f");
    // A mended chapter is not a failed one: what was dropped is listed in repairs while the rest
    // can be played.
    EXPECT_FALSE(load.failed());
    // The whole list is compared, so the order counts too: the famine is reported before the par.
    EXPECT_EQ(load.repairs, (std::vector<std::string>{"f: famine 1 (city 9) dropped, the chapter has 1 cities",
                                                      "f: par dropped, its routes must be a count and what was proved no more than it"}));
    EXPECT_TRUE(load.level->famines.empty());
    EXPECT_FALSE(load.level->par.published());
}

TEST_F(ChapterData, FileProblemsAreSaid) {
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means the error
    // begins with these words.
    EXPECT_EQ(loadChapterData((folder / "none.chapter").string()).error.rfind("cannot open ", 0), 0u);
    // One byte over the limit is enough. The content is blank, so no token in it could cause the
    // refusal.
    const std::string big = file("big.chapter", std::string(kMaxChapterBytes + 1, ' '));
    // A blank file would be refused for its missing tables anyway, so the test looks for the
    // message about the file and not just for some error.
    EXPECT_NE(loadChapterData(big).error.find("the chapter file"), std::string::npos);
}

}  // namespace
