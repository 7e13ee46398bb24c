// Compiled catalogues read by our own reader: lookups, plurals, placeholders, and files that lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include "model/BuiltInCatalogues.h"
#include "model/Catalogue.h"
#include "model/Language.h"

namespace {

// Builds compiled catalogues in memory and reads them back through tCatalogue, so no test file is
// needed for lookups, plurals or damaged input. compile writes the header, tables and strings with
// putWord, and the tests compare what the reader returns as UTF-8. The refusal test patches single
// bytes of that output, so its offsets depend on the layout compile keeps. Further tests cover
// filling placeholders, the built-in catalogues, and the choice of language from a faked
// environment.
struct tMessage {
    std::string original, translation;
};

void putWord(std::string& out, std::uint32_t v, bool bigEndian) {
    // Takes the bytes one at a time, so the result does not depend on the machine's own order: 28
    // becomes 1C 00 00 00, or 00 00 00 1C when bigEndian.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
}

// A compiled catalogue as msgfmt lays one out: header, the two tables, then the strings, each NUL-ended.
std::string compile(std::vector<tMessage> messages, const std::string& pluralForms = "nplurals=2; plural=(n != 1);",
                    bool bigEndian = false) {
    // The header is the translation of the empty original and goes first. The other messages stay
    // in the caller's order; nothing here sorts them.
    messages.insert(messages.begin(), {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n"});
    const std::uint32_t n = static_cast<std::uint32_t>(messages.size());
    // The header is seven words of 4 bytes, and a table entry is 8 bytes, a length and an offset.
    // With one message besides the header, n is 2: originals at 28, translations at 44, strings
    // from 60.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::string strings;
    // Offsets within strings, the n originals first and then the n translations, the order in
    // which the table loop below reads them.
    std::vector<std::uint32_t> at;
    for (const auto& m : messages) {
        at.push_back(static_cast<std::uint32_t>(strings.size()));
        strings += m.original + '\0';
    }
    for (const auto& m : messages) {
        at.push_back(static_cast<std::uint32_t>(strings.size()));
        strings += m.translation + '\0';
    }
    const std::uint32_t base = translations + 8 * n;
    std::string out;
    // Magic number, revision 0, message count, the offsets of both tables, and zeros for the size
    // and offset of a hash table, which is left out.
    for (std::uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) putWord(out, v, bigEndian);
    for (std::uint32_t i = 0; i < 2 * n; ++i) {
        const tMessage& m = messages[i % n];
        const std::string& s = i < n ? m.original : m.translation;
        // The length leaves out the closing NUL but counts those inside, which separate plural
        // forms.
        putWord(out, static_cast<std::uint32_t>(s.size()), bigEndian);
        putWord(out, base + at[i], bigEndian);
    }
    return out + strings;
}

std::string utf8(const tText& text) { return toUtf8(text); }

// An environment for languageFromEnvironment, which takes a plain function.
struct tEnvironment {
    // The values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order; null means the variable
    // is unset.
    const char *language, *all, *messages, *lang;
    tLanguage chosen;
};
// The row being tested. The lookup function can capture nothing, so it reaches its data through
// this pointer, which must be set before each call.
const tEnvironment* current = nullptr;

}  // namespace

TEST(Catalogue, LooksUpMessagesContextsAndFallsBackToTheSource) {
    for (const bool bigEndian : {false, true}) {
        std::string error;
        const auto catalogue = tCatalogue::read(
            compile({{"将来", "Future"}, {"time\x04过去", "the far past"}, {"bar end\x04过去", "Past"}}, "nplurals=2; plural=(n != 1);",
                    bigEndian),
            error);
        ASSERT_TRUE(catalogue) << error;
        EXPECT_EQ(utf8(catalogue->tr("将来")), "Future");
        // In the compiled original, byte 4 joins the context to the message, so one word can have
        // a different translation in each context.
        EXPECT_EQ(utf8(catalogue->trc("time", "过去")), "the far past");
        EXPECT_EQ(utf8(catalogue->trc("bar end", "过去")), "Past");
        // No translation: the message as written, also without the context a translation has.
        EXPECT_EQ(utf8(catalogue->tr("过去")), "过去");
        EXPECT_EQ(utf8(catalogue->tr("现在")), "现在");
        EXPECT_EQ(catalogue->header("Plural-Forms"), "nplurals=2; plural=(n != 1);");
    }
    // The empty catalogue is the source language itself.
    EXPECT_EQ(utf8(tCatalogue().tr("将来")), "将来");
    EXPECT_EQ(utf8(tCatalogue().trn("%d 条路线", "%d 条路线", 3)), "%d 条路线");
}

TEST(Catalogue, PluralFormsFollowTheRuleOfTheHeader) {
    std::string error;
    // The lengths are given because a string built from a bare literal would stop at the first
    // NUL: 8 bytes, the NUL and 9 more make 18.
    const auto english = tCatalogue::read(compile({{std::string("%d route\0%d routes", 18), std::string("%d ROUTE\0%d ROUTES", 18)}}), error);
    ASSERT_TRUE(english) << error;
    EXPECT_EQ(utf8(english->trn("%d route", "%d routes", 1)), "%d ROUTE");
    // The rule n != 1 yields 1 for zero, so zero takes the second form.
    EXPECT_EQ(utf8(english->trn("%d route", "%d routes", 0)), "%d ROUTES");
    EXPECT_EQ(utf8(english->trn("%d route", "%d routes", 2)), "%d ROUTES");
    // A three-form rule of the kind Slavic languages use, with precedence, ?: and parentheses.
    const auto three = tCatalogue::read(
        compile({{std::string("a\0b", 3), std::string("one\0few\0many", 12)}},
                "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"),
        error);
    ASSERT_TRUE(three) << error;
    const struct {
        long n;
        const char* form;
    } cases[] = {{1, "one"}, {21, "one"}, {11, "many"}, {3, "few"}, {22, "few"}, {12, "many"}, {5, "many"}, {0, "many"}};
    // 11 ends in 1 but is excluded by n%100!=11, and so falls through to "many". 22 ends in 2 and
    // 22 >= 20, so it is "few"; 12 also ends in 2 but is neither below 10 nor at least 20, so it
    // is "many".
    for (const auto& c : cases) EXPECT_EQ(utf8(three->trn("a", "b", c.n)), c.form) << c.n;
    // Untranslated plurals choose between the source's own two forms.
    EXPECT_EQ(utf8(three->trn("x", "xs", 1)), "x");
    EXPECT_EQ(utf8(three->trn("x", "xs", 4)), "xs");
}

TEST(Catalogue, RefusesBytesThatAreNoCatalogueOrPointOutsideThemselves) {
    const std::string good = compile({{"将来", "Future"}});
    std::string outside = good;
    // Entry 0 is the header message, so entry 1 starts at 28 + 8, and its byte 7 is the highest of
    // the little-endian offset.
    outside[28 + 8 + 7] = '\x7f';  // the second original's offset, far past the end
    std::string table = good;
    table[12] = '\x7f';  // the originals' table itself outside the file
    std::string revision = good;
    // The major number is the upper half of the revision word at bytes 4 to 7, so this makes the
    // word 0x00010000.
    revision[6] = 1;  // major revision 1
    // Each row should fail at its own check. The 40 letters are longer than the 28-byte header, so
    // they get as far as the magic number; the 5000 parentheses balance, so only their depth can
    // be refused.
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"empty", "", "too short"},
        {"text", std::string(40, 'x'), "bad magic number"},
        {"cut short", good.substr(0, good.size() - 8), "outside the file"},
        {"string outside", outside, "outside the file"},
        {"table outside", table, "outside the file"},
        {"revision", revision, "revision"},
        {"plural rule", compile({{"a", "b"}}, "nplurals=2; plural=n !=;"), "plural rule"},
        {"plural depth", compile({{"a", "b"}}, "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";"),
         "plural rule"},
        {"plural count", compile({{"a", "b"}}, "nplurals=0; plural=0;"), "plural rule"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(tCatalogue::read(c.bytes, error)) << c.what;
        // Matches a fragment of the message, so a row refused for another reason still fails the
        // test.
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Catalogue, FillPutsValuesInOrderOrByNumber) {
    // Values arrive as finished text, so %d and %s take them alike. A place without a value, or a
    // % that starts no place, stays as written.
    const struct {
        const char16_t* pattern;
        std::vector<const char16_t*> values;
        const char* filled;
    } cases[] = {
        {u"画了路线 %s", {u"甲→乙"}, "画了路线 甲→乙"},
        {u"%1$s: %2$s > %3$s", {u"Heronholm", u"Summerfolk", u"1,000,000"}, "Heronholm: Summerfolk > 1,000,000"},
        {u"%2$s before %1$s", {u"one", u"two"}, "two before one"},
        {u"%1$s→%2$s (at most what %2$s holds)", {u"A", u"B"}, "A→B (at most what B holds)"},
        {u"Targets %d/%d", {u"2", u"4"}, "Targets 2/4"},
        {u"100%% sure, %s", {u"yes"}, "100% sure, yes"},
        {u"a place too many: %s %s", {u"one"}, "a place too many: one %s"},
        {u"a trailing %", {}, "a trailing %"},
        {u"%x is no place", {u"v"}, "%x is no place"},
    };
    for (const auto& c : cases) {
        std::vector<tText> values(c.values.begin(), c.values.end());
        tText filled;
        // A brace list has its length fixed when compiled, so the number of values picks the call.
        // The default case passes exactly three; a row with more needs a case of its own.
        switch (values.size()) {
            case 0: filled = fill(c.pattern, {}); break;
            case 1: filled = fill(c.pattern, {values[0]}); break;
            case 2: filled = fill(c.pattern, {values[0], values[1]}); break;
            default: filled = fill(c.pattern, {values[0], values[1], values[2]}); break;
        }
        EXPECT_EQ(utf8(filled), c.filled) << utf8(c.pattern);
    }
}

TEST(Catalogue, TheBuiltInEnglishCataloguesRead) {
    std::string error;
    const tCatalogue game = loadCatalogue(tLanguage::en, "game", &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(utf8(game.trc("numeral", "五")), "5");
    EXPECT_EQ(utf8(game.trn("%d 条路线", "%d 条路线", 1)), "%d route");
    const tCatalogue chapter = loadCatalogue(tLanguage::en, "level1", &error);
    // A lower limit rather than an exact count, so the chapter's texts can change without breaking
    // the test.
    EXPECT_GT(chapter.size(), 10u);
    // Chinese is written in the code and the chapters: it has no catalogue to read.
    EXPECT_EQ(loadCatalogue(tLanguage::zh, "game").size(), 0u);
    // A catalogue that does not exist comes back empty, so lookups show the source text.
    EXPECT_EQ(loadCatalogue(tLanguage::en, "level99").size(), 0u);
}

TEST(Language, CodesAndTheEnvironment) {
    EXPECT_EQ(parseLanguage("en"), tLanguage::en);
    // Region and encoding are ignored, and either an underscore or a hyphen may precede the
    // region.
    EXPECT_EQ(parseLanguage("zh_CN.UTF-8"), tLanguage::zh);
    EXPECT_EQ(parseLanguage("en-GB"), tLanguage::en);
    EXPECT_EQ(parseLanguage("fr"), std::nullopt);
    EXPECT_EQ(parseLanguage(""), std::nullopt);

    const tEnvironment cases[] = {
        {nullptr, nullptr, nullptr, nullptr, tLanguage::zh},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", tLanguage::en},
        {"fr:en_GB", nullptr, nullptr, "zh_CN.UTF-8", tLanguage::en},  // the first of ours in the list
        {"fr:de", nullptr, nullptr, "en_US.UTF-8", tLanguage::en},     // none of ours: the locale
        {nullptr, "zh_TW.UTF-8", nullptr, "en_US.UTF-8", tLanguage::zh},
        {nullptr, nullptr, "en_AU.UTF-8", "zh_CN.UTF-8", tLanguage::en},
        {nullptr, "C", nullptr, "en_US.UTF-8", tLanguage::zh},  // the first locale set decides
        {"", "", nullptr, "en_US.UTF-8", tLanguage::en},        // empty is unset
    };
    for (const auto& c : cases) {
        current = &c;
        // Any name other than the first three reads the row's LANG.
        const tLanguage chosen = languageFromEnvironment([](const char* name) -> const char* {
            const std::string n = name;
            return n == "LANGUAGE" ? current->language : n == "LC_ALL" ? current->all : n == "LC_MESSAGES" ? current->messages : current->lang;
        });
        EXPECT_EQ(chosen, c.chosen) << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}
