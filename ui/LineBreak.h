// Wrapping Chinese text into lines: where the pen passes the width, moved so punctuation sits right.
#pragma once
#include <cstddef>
#include <span>
#include <vector>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"

// Marks that close a phrase (。，」…) never begin a line; marks that open one (《（「) never end one.
bool cannotStartLine(char16_t c);
bool cannotEndLine(char16_t c);

// The people's names, which no line splits whatever the chapter.
inline constexpr const char16_t* kPeopleNames[] = {u"夏族", u"外族"};

// The index of the first character of every line, the first always 0. A line breaks at a line feed,
// or before the character met once the pen has passed `width`; such a break moves back so that
// closing marks stay with the word before them and opening marks with the word after, and no word
// of `keepTogether` (city names, words a chapter marks), no people's name, no number with its unit
// ("七十五万", "1,350,000 人", "三格半") and no run of Latin letters and digits is split, unless that
// would empty the line. Spaces at a break end the line before it: no line starts with a space. The
// last line of a paragraph never holds one character alone (with its closing marks) when moving
// the break before it back, to an allowed place, gives it company.
std::vector<std::size_t> wrapLineStarts(const tText& text, const tFont& font, float width,
                                        std::span<const tText> keepTogether = {});
// Whether a break before `at` is one a printed book would make (the rules above).
bool breakAllowed(const tText& text, std::size_t at, std::span<const tText> keepTogether);

// The same rules for one text, asked many times: every word kept together is looked for in the
// text once, so each question costs the same whatever the words' length (a chapter may keep twenty
// words of 4 KiB whole). The text must outlive it.
class tBreakPlaces {
public:
    tBreakPlaces(const tText& text, std::span<const tText> keepTogether);
    bool allowed(std::size_t at) const;
    // A break before `at` would split a number from itself or from its unit.
    bool splitsNumber(std::size_t at) const { return at < insideNumber_.size() && insideNumber_[at]; }

private:
    const tText& text_;
    std::vector<bool> insideWord_;    // a break before this index would split a word kept together
    std::vector<bool> insideNumber_;  // ... or a number with its unit
};

// Whether the line [start, end) holds one character alone, not counting spaces and closing marks.
bool loneCharacter(const tText& text, std::size_t start, std::size_t end);

// A text's line starts as it wraps, worked out again only when the text, the font, the width or the
// words kept together change: a box drawn every frame lays its text out once per change.
class tWrapCache {
public:
    const std::vector<std::size_t>& starts(const tText& text, const tFont& font, float width,
                                           std::span<const tText> keepTogether) const;
    // How often the text was laid out, for tests.
    int layouts() const { return layouts_; }

private:
    mutable tText text_;
    mutable const tFont* font_ = nullptr;
    mutable float width_ = -1.0f;
    mutable std::vector<tText> keep_;
    mutable std::vector<std::size_t> starts_;
    mutable int layouts_ = 0;
};
