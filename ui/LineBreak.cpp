// Line breaking for wrapped text, computed on the whole text so lines do not move while it is typed.
#include "ui/LineBreak.h"

#include <algorithm>

namespace {

constexpr char16_t kClosingMarks[] = u"。，、；：？！）》」』…’”〉】〕．,.;:?!)%～";
constexpr char16_t kOpeningMarks[] = u"《（「『‘“〈【〔(";

bool among(const char16_t* marks, char16_t c) {
    for (const char16_t* m = marks; *m; ++m)
        if (*m == c) return true;
    return false;
}

float advanceOf(const tFont& font, char16_t c) {
    const tGlyph* glyph = font.glyph(c);
    return glyph ? glyph->advance : 0.0f;
}

// A break before `at` splits the pair badly.
bool badBreak(const tText& text, std::size_t at) { return cannotStartLine(text[at]) || cannotEndLine(text[at - 1]); }

// Letters and digits of an alphabetic script, and the marks inside a number ("1,100,000").
bool wordCharacter(char16_t c) {
    return c < 0x2E80 && c != u' ' && c != u'\n' && !among(u"()", c);
}

}  // namespace

tBreakPlaces::tBreakPlaces(const tText& text, std::span<const tText> keepTogether)
    : text_(text), insideWord_(text.size() + 1, false) {
    // Each occurrence marks the breaks strictly inside it, counted up and down along the text.
    std::vector<int> opened(text.size() + 2, 0);
    // Every occurrence, overlapping ones too, in one pass over the text (Knuth, Morris and Pratt), so
    // a text made to nearly match a long word at every place costs no more than any other.
    std::vector<std::size_t> border;
    auto mark = [&](std::u16string_view word) {
        if (word.size() < 2) return;
        border.assign(word.size(), 0);
        for (std::size_t i = 1, k = 0; i < word.size(); ++i) {
            while (k > 0 && word[i] != word[k]) k = border[k - 1];
            if (word[i] == word[k]) ++k;
            border[i] = k;
        }
        for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
            while (k > 0 && text[i] != word[k]) k = border[k - 1];
            if (text[i] == word[k]) ++k;
            if (k == word.size()) {
                const std::size_t start = i + 1 - word.size();
                ++opened[start + 1];
                --opened[start + word.size()];
                k = border[k - 1];
            }
        }
    };
    for (const char16_t* name : kPeopleNames) mark(name);
    for (const tText& word : keepTogether) mark(word);
    int inside = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        inside += opened[at];
        insideWord_[at] = inside > 0;
    }
}

bool tBreakPlaces::allowed(std::size_t at) const {
    const tText& text = text_;
    if (at == 0 || at >= text.size()) return true;
    if (text[at] == u' ' || text[at - 1] == u' ') return !cannotStartLine(text[at]);
    if (badBreak(text, at)) return false;
    if (wordCharacter(text[at - 1]) && wordCharacter(text[at])) return false;
    return !insideWord_[at];
}

bool breakAllowed(const tText& text, std::size_t at, std::span<const tText> keepTogether) {
    return tBreakPlaces(text, keepTogether).allowed(at);
}

bool cannotStartLine(char16_t c) { return among(kClosingMarks, c); }
bool cannotEndLine(char16_t c) { return among(kOpeningMarks, c); }

std::vector<std::size_t> wrapLineStarts(const tText& text, const tFont& font, float width,
                                        std::span<const tText> keepTogether) {
    const tBreakPlaces places(text, keepTogether);
    std::vector<std::size_t> starts{0};
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t lineStart = starts.back();
        if (text[i] == u'\n') {
            starts.push_back(i);  // a leading line feed leaves an empty first line
            pen = 0.0f;
        } else if (text[i] == u' ' && pen > width) {
            continue;  // spaces past the edge end the line; they take no room
        } else if (pen > width && i > lineStart) {
            std::size_t at = i;
            while (at > lineStart + 1 && !places.allowed(at)) --at;
            // A line that cannot be mended (nothing but marks, a word longer than the line): break
            // where the width says.
            if (!places.allowed(at)) at = i;
            // The spaces before the break stay at the end of the line above.
            while (at < i && text[at] == u' ') ++at;
            starts.push_back(at);
            pen = 0.0f;
            for (std::size_t k = at; k < i; ++k) pen += advanceOf(font, text[k]);
        }
        pen += advanceOf(font, text[i]);
    }
    return starts;
}

const std::vector<std::size_t>& tWrapCache::starts(const tText& text, const tFont& font, float width,
                                                  std::span<const tText> keepTogether) const {
    const bool same = font_ == &font && width_ == width && text_ == text &&
                      std::equal(keep_.begin(), keep_.end(), keepTogether.begin(), keepTogether.end());
    if (same) return starts_;
    text_ = text;
    font_ = &font;
    width_ = width;
    keep_.assign(keepTogether.begin(), keepTogether.end());
    starts_ = wrapLineStarts(text, font, width, keepTogether);
    ++layouts_;
    return starts_;
}
