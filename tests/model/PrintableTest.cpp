// Text shown on a terminal: every control character and every broken byte as an escape, the rest as it is.
#include <gtest/gtest.h>
#include "model/Printable.h"

namespace {

TEST(Printable, ShowsControlsAndBrokenBytesAsEscapesAndKeepsText) {
    const struct {
        std::string in, shown, lines;
    } cases[] = {
        {"岚城 and Summerfolk", "岚城 and Summerfolk", "岚城 and Summerfolk"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd", "a\nb\tc\\rd"},
        {std::string("nul\0!", 5), "nul\\x00!", "nul\\x00!"},
        {"del\x7f", "del\\x7f", "del\\x7f"},
        {"c1 \xc2\x9b[31m \xc2\x85", "c1 \\u009b[31m \\u0085", "c1 \\u009b[31m \\u0085"},
        {"raw \x9b[31m", "raw \\x9b[31m", "raw \\x9b[31m"},
        // Overlong, surrogate, past Unicode, cut short: each byte of them shown.
        {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe5\xb2", "\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe5\\xb2",
         "\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe5\\xb2"},
        {"\xc2\xa0\xf0\x9f\x98\x80", "\xc2\xa0\xf0\x9f\x98\x80", "\xc2\xa0\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printable(c.in), c.shown) << c.in;
        EXPECT_EQ(printableLines(c.in), c.lines) << c.in;
        // Shown once is shown for good: escapes are plain text.
        EXPECT_EQ(printable(c.shown), c.shown);
    }
}

}  // namespace
