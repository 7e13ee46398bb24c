// The command line: accepted forms, the last display choice winning, and what is refused.
#include <gtest/gtest.h>
#include "app/Options.h"

namespace {

// Feeds argument lists to parseOptions and compares the options or the error it returns. Accepted
// and refused lines sit in tables; a row of the accepted table has a value for every field its
// loop compares, so it also proves that the other options in the table were left alone. Language
// and chapter file have tests of their own, and the usage text is searched for a list of option
// names.
TEST(OptionsTest, AcceptedCommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, windowed;
        // The default lets rows that expect no watch path leave it out; the loop then still checks
        // that the path is empty.
        std::string record, replay, watch = "";
    };
    const Case cases[] = {
        {{}, false, false, false, "", ""},
        {{"--help"}, true, false, false, "", ""},
        {{"-h"}, true, false, false, "", ""},
        {{"--version"}, false, true, false, "", ""},
        {{"--windowed"}, false, false, true, "", ""},
        {{"--windowed", "--fullscreen"}, false, false, false, "", ""},
        {{"--fullscreen", "--windowed"}, false, false, true, "", ""},
        {{"--record", "run.rec"}, false, false, false, "run.rec", ""},
        {{"--replay=run.rec", "--windowed"}, false, false, true, "", "run.rec"},
        {{"--record", "--windowed"}, false, false, false, "--windowed", ""},  // a file may start with dashes
        {{"--watch", "run.rec", "--windowed"}, false, false, true, "", "", "run.rec"},
    };
    for (const Case& c : cases) {
        const tOptionsResult result = parseOptions(c.args);
        const std::string line = testing::PrintToString(c.args);
        // Checked on every row, because a row that expects only default values, such as the one
        // ending in --fullscreen, could otherwise match a refused line.
        EXPECT_EQ(result.error, "") << line;
        EXPECT_EQ(result.options.help, c.help) << line;
        EXPECT_EQ(result.options.version, c.version) << line;
        EXPECT_EQ(result.options.windowed, c.windowed) << line;
        EXPECT_EQ(result.options.recordPath, c.record) << line;
        EXPECT_EQ(result.options.replayPath, c.replay) << line;
        EXPECT_EQ(result.options.watchPath, c.watch) << line;
    }
}

TEST(OptionsTest, TheLanguageIsNamedByItsCode) {
    // A language that was not asked for stays empty instead of becoming zh, so a caller can tell
    // the two apart.
    EXPECT_EQ(parseOptions({}).options.language, std::nullopt);
    EXPECT_EQ(parseOptions({"--lang", "en"}).options.language, tLanguage::en);
    EXPECT_EQ(parseOptions({"--lang=zh", "--windowed"}).options.language, tLanguage::zh);
}

TEST(OptionsTest, AChapterFileIsNamed) {
    // Neither file is created by the test: the path comes back as the text given, in both the
    // spaced and the "=" form.
    EXPECT_EQ(parseOptions({"--chapter", "my.chapter", "--windowed"}).options.chapterPath, "my.chapter");
    EXPECT_EQ(parseOptions({"--chapter=level/level1.lua"}).options.chapterPath, "level/level1.lua");
}

TEST(OptionsTest, RefusedCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty name, as in "--replay=" or "--record" followed by "", gets the same message as a
    // missing one. "--recording" shows that a known option at the start of a longer word is not
    // enough.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--windowed", "level1.lua"}, "unknown option 'level1.lua'"},
        {{"-w"}, "unknown option '-w'"},
        {{"--record"}, "--record needs a file"},
        {{"--replay="}, "--replay needs a file"},
        {{"--record", ""}, "--record needs a file"},
        {{"--recording", "x"}, "unknown option '--recording'"},
        {{"--record", "a", "--replay", "b"}, "only one of --record, --replay and --watch can be used"},
        {{"--watch=a", "--replay", "b"}, "only one of --record, --replay and --watch can be used"},
        {{"--watch"}, "--watch needs a file"},
        {{"--lang"}, "--lang needs zh or en"},
        {{"--lang", "fr"}, "--lang takes zh or en, not 'fr'"},
        {{"--lang=en_GB"}, "--lang takes zh or en, not 'en_GB'"},
        {{"--chapter"}, "--chapter needs a chapter file"},
        {{"--chapter", "a.chapter", "--record", "r"}, "--chapter cannot be used with --record, --replay or --watch"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseOptions(c.args).error, c.error) << testing::PrintToString(c.args);
}

// Looks for each text anywhere in the usage, so order and layout may change freely, while the
// placeholder after an option, such as FILE, must stay.
TEST(OptionsTest, UsageListsEveryOption) {
    const std::string usage = usageText("veldrane");
    for (const char* option : {"--help", "--version", "--windowed", "--fullscreen", "--record FILE", "--replay FILE",
                               "--watch FILE", "--lang zh|en", "--chapter FILE"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
