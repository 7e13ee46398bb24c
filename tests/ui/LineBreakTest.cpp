// Wrapped Chinese text: closing marks never begin a line, opening marks never end one.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "headless/tRecorder.h"
#include "ui/LineBreak.h"

namespace {

// Every character 12 wide: at width 270 the 24th character of a run is the first past the width.
const tFontRef kFont = makeTestFont(12.0f, 16);

tText run(int n) { return tText(static_cast<std::size_t>(n), u'字'); }

std::vector<tText> linesOf(const tText& text, float width) {
    const std::vector<std::size_t> starts = wrapLineStarts(text, *kFont, width);
    std::vector<tText> lines;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        tText line = text.substr(starts[k], end - starts[k]);
        if (!line.empty() && line[0] == u'\n') line.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

TEST(LineBreakTest, MarksStayWithTheirWords) {
    struct Case {
        const char* what;
        tText text;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {"plain run breaks after the pen passes the width", run(30), {0, 23}},
        {"a full stop takes its word along", run(23) + u"。" + run(3), {0, 22}},
        {"a comma likewise", run(23) + u"，" + run(3), {0, 22}},
        {"a closing quote after a full stop takes both back", run(22) + u"。」" + run(3), {0, 21}},
        {"an ellipsis is never split", run(22) + u"……" + run(3), {0, 21}},
        {"an opening mark moves to the next line", run(22) + u"「" + run(5), {0, 22}},
        {"a title mark pair", run(22) + u"《书》" + run(3), {0, 22}},
        {"an empty bracket pair moves whole", run(22) + u"（）" + run(3), {0, 22}},
        {"every mark: no mending is possible", tText(30, u'。'), {0, 23}},
        {"line feeds break as they come", u"字\n。字", {0, 1}},
        {"a leading line feed leaves an empty first line", u"\n字", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapLineStarts(c.text, *kFont, 270.0f), c.starts) << c.what;
}

TEST(LineBreakTest, NoWidthLeavesALoneMark) {
    // A sentence as the conversations write it, wrapped at every width of eight characters or more
    // (narrower lines cannot always hold a word with its run of marks).
    const tText sentence = u"那东陵的人如果太早回到禾丰，也会被饥荒吞掉。他说：「《远古志》里写着，一成到五成之间……」"
                           u"（这是假说！）我们要证明它？";
    for (int width = 96; width <= 400; ++width) {
        const auto lines = linesOf(sentence, static_cast<float>(width));
        tText joined;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const tText& line = lines[k];
            joined += line;
            ASSERT_FALSE(line.empty()) << "width " << width;
            EXPECT_FALSE(k > 0 && cannotStartLine(line.front())) << "width " << width << " line " << k;
            EXPECT_FALSE(k + 1 < lines.size() && cannotEndLine(line.back())) << "width " << width << " line " << k;
            // Mending only ever shortens a line: none runs more than one advance past the width.
            EXPECT_LE(12.0f * static_cast<float>(line.size()), static_cast<float>(width) + 12.0f) << "width " << width;
        }
        EXPECT_EQ(joined, sentence);
    }
}

// Names and marked words stay whole, Latin words too, and no line starts with a space.
TEST(LineBreakTest, WordsStayWholeAndNoLineStartsWithASpace) {
    const std::vector<tText> keep = {u"栖云", u"步步"};
    struct Case {
        const char* what;
        tText text;
        std::vector<tText> lines;
    };
    const Case cases[] = {
        {"a city name moves whole to the next line", run(22) + u"栖云。", {run(22), u"栖云。"}},
        {"a marked word too", run(22) + u"步步送回", {run(22), u"步步送回"}},
        {"a people's name whatever the chapter", run(22) + u"夏族的人", {run(22), u"夏族的人"}},
        {"an unmarked pair may split", run(22) + u"字字字", {run(23), u"字字"}},
        {"a Latin word moves whole", tText(u"Lantern Loom Studio made the map and the music"),
         {u"Lantern Loom Studio ", u"made the map and the ", u"music"}},
        {"an English word keeps its apostrophe and hyphen", tText(u"Heronholm's single-origin thesis was wrong"),
         {u"Heronholm's ", u"single-origin thesis ", u"was wrong"}},
        {"spaces at a break end the line above", run(23) + u"  可以", {run(23) + u"  ", u"可以"}},
        {"a word longer than a line breaks where it must", tText(30, u'x'), {tText(23, u'x'), tText(7, u'x')}},
    };
    for (const auto& c : cases) {
        const std::vector<std::size_t> starts = wrapLineStarts(c.text, *kFont, 270.0f, keep);
        std::vector<tText> lines;
        for (std::size_t k = 0; k < starts.size(); ++k)
            lines.push_back(c.text.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : c.text.size()) - starts[k]));
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// Numbers stay whole with their units, and a paragraph's last line never holds one character alone
// when an allowed break before it can give it company.
TEST(LineBreakTest, NumbersStayWholeAndNoCharacterIsLeftAlone) {
    struct Case {
        const char* what;
        tText text;
        std::vector<tText> lines;
    };
    const Case cases[] = {
        {"a number in Chinese numerals moves whole", run(22) + u"七十五万人。", {run(22), u"七十五万人。"}},
        {"a number may follow the word before it down", run(21) + u"超过七十五万", {run(21) + u"超过", u"七十五万"}},
        {"digits stay with their unit across the space", run(14) + u"1,350,000 人", {run(14), u"1,350,000 人"}},
        {"a tenth with its tail", run(21) + u"在四格半", {run(21) + u"在", u"四格半"}},
        {"a lone last character takes one along", run(23) + u"线。", {run(22), u"字线。"}},
        {"a lone last character of each paragraph", run(24) + u"\n" + run(24),
         {run(22), u"字字", u"\n" + run(22), u"字字"}},
        {"company is taken only from an allowed place", run(21) + u"鹭汀" + u"线", {run(21), u"鹭汀线"}},
        {"a line alone keeps its one character", tText(u"字"), {u"字"}},
        {"the first line of a paragraph keeps its one character", u"字\n字", {u"字", u"\n字"}},
    };
    const std::vector<tText> keep = {u"鹭汀"};
    for (const auto& c : cases) {
        const std::vector<std::size_t> starts = wrapLineStarts(c.text, *kFont, 270.0f, keep);
        std::vector<tText> lines;
        for (std::size_t k = 0; k < starts.size(); ++k)
            lines.push_back(c.text.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : c.text.size()) - starts[k]));
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // The places themselves, which the lab names: inside a number or between it and its unit.
    const tText said = u"少于三十万。1,350,000 人变成";
    const tBreakPlaces places(said, {});
    std::vector<std::size_t> inside;
    for (std::size_t at = 0; at <= said.size(); ++at)
        if (places.splitsNumber(at)) inside.push_back(at);
    EXPECT_EQ(inside, (std::vector<std::size_t>{3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(LineBreakTest, MarksAreClassified) {
    for (char16_t c : std::u16string(u"。，、；：？！）》」』…")) EXPECT_TRUE(cannotStartLine(c)) << int(c);
    for (char16_t c : std::u16string(u"《（「『")) EXPECT_TRUE(cannotEndLine(c)) << int(c);
    for (char16_t c : std::u16string(u"字a1 ")) EXPECT_FALSE(cannotStartLine(c) || cannotEndLine(c)) << int(c);
}

}  // namespace
