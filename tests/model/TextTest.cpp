// Game text and UTF-8: bytes held one per character decode into 16-bit characters, and back.
#include <gtest/gtest.h>
#include "model/Text.h"

namespace {

// Builds text from raw numbers, one character each, because broken or cut-off sequences cannot be
// written as a normal literal.
tText units(std::initializer_list<int> values) {
    tText text;
    for (int v : values) text += static_cast<char16_t>(v);
    return text;
}

TEST(DecodeUtf8, DecodesByteSequences) {
    // Malformed input is never an error: a sequence cut off at the end vanishes while the text
    // before it stays. In the low-byte case 0x1E5 counts as 0xE5, and a four-byte sequence leaves
    // nothing behind.
    const struct {
        const char* what;
        tText in;
        tText out;
    } cases[] = {
        {"empty", u"", u""},
        {"ascii unchanged", u"level 3, x=10", u"level 3, x=10"},
        {"three bytes", units({0xE5, 0xA4, 0x8F}), u"夏"},
        {"two bytes", units({0xC3, 0xA9, 'x'}), u"\u00E9x"},
        {"only the low byte is read", units({0x1E5, 0xFFA4, 0x08F}), u"夏"},
        {"four bytes skipped whole", units({0xF0, 0x9F, 0x98, 0x80, 'a'}), u"a"},
        {"stray continuation kept to 16 bits", units({0x80, 0x80}), units({0xF000})},
        {"cut off two-byte", units({'a', 0xC3}), u"a"},
        {"cut off three-byte", units({'a', 0xE5, 0xA4}), u"a"},
        {"cut off four-byte", units({'a', 0xF0, 0x9F}), u"a"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.in), c.out) << c.what;
}

TEST(Utf8, EncodesEachWidthAndReadsItBack) {
    // The pairs sit on the width limits: 7F is the last one-byte code, 80 and 7FF bound two bytes,
    // 800 and FFFF three.
    const struct {
        tText text;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"A\u007F", "A\x7F"},
        {u"\u0080\u07FF", "\xC2\x80\xDF\xBF"},
        {u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"夏城 3", "\xE5\xA4\x8F\xE5\x9F\x8E 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(c.text), c.utf8) << c.utf8;
        EXPECT_EQ(fromUtf8(c.utf8), c.text) << c.utf8;
    }
}

}  // namespace
