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

// Digits and Chinese numerals; what follows a number as its unit, or as a tail ("三格半", "五格多").
constexpr char16_t kNumerals[] = u"0123456789〇零一二两三四五六七八九十百千万亿";
constexpr char16_t kUnits[] = u"万亿人成格条座步年章个倍次位名岁%半多";

bool numeral(char16_t c) { return among(kNumerals, c); }

// The end of the number that starts at `at` (a numeral): its numerals, the separators between its
// digits ("1,350,000", "2.5"), then its unit and tail, with a space before the unit when the number
// is written in digits ("1,350,000 人").
std::size_t numberEnd(const tText& text, std::size_t at) {
    const std::size_t n = text.size();
    bool digits = false;
    while (at < n) {
        if (numeral(text[at])) {
            digits = digits || (text[at] >= u'0' && text[at] <= u'9');
            ++at;
        } else if ((text[at] == u',' || text[at] == u'.') && at + 1 < n && text[at + 1] >= u'0' &&
                   text[at + 1] <= u'9' && text[at - 1] >= u'0' && text[at - 1] <= u'9') {
            ++at;
        } else {
            break;
        }
    }
    if (digits && at + 1 < n && text[at] == u' ' && text[at + 1] >= 0x2E80 && among(kUnits, text[at + 1])) ++at;
    while (at < n && among(kUnits, text[at])) ++at;
    return at;
}

}  // namespace

bool loneCharacter(const tText& text, std::size_t start, std::size_t end) {
    int count = 0;
    for (std::size_t k = start; k < end && k < text.size(); ++k)
        if (text[k] != u' ' && text[k] != u'\n' && !cannotStartLine(text[k])) ++count;
    return count == 1;
}

tBreakPlaces::tBreakPlaces(const tText& text, std::span<const tText> keepTogether)
    : text_(text), insideWord_(text.size() + 1, false), insideNumber_(text.size() + 1, false) {
    for (std::size_t at = 0; at < text.size();) {
        if (!numeral(text[at])) {
            ++at;
            continue;
        }
        const std::size_t end = numberEnd(text, at);
        for (std::size_t k = at + 1; k < end; ++k) insideNumber_[k] = true;
        at = end;
    }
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
    if (insideNumber_[at]) return false;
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

namespace {

// Widow control: a paragraph's last line of one character takes the characters before it along,
// back to the nearest allowed break that leaves both lines more than one character and the last
// line within the width. Only the break before the last line moves, so no other line changes.
void keepLastCharactersCompany(std::vector<std::size_t>& starts, const tText& text, const tFont& font, float width,
                               const tBreakPlaces& places) {
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const std::size_t begin = starts[k];
        if (begin < text.size() && text[begin] == u'\n') continue;  // a paragraph's first line
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        if (k + 1 < starts.size() && text[end] != u'\n') continue;  // not a paragraph's last line
        if (!loneCharacter(text, begin, end)) continue;
        std::size_t above = starts[k - 1];
        if (above < text.size() && text[above] == u'\n') ++above;
        // The pen before the last line's last character, as the breaker measures a line's fit.
        float pen = 0.0f;
        for (std::size_t i = begin; i + 1 < end; ++i) pen += advanceOf(font, text[i]);
        for (std::size_t at = begin; at-- > above + 1;) {
            pen += advanceOf(font, text[at]);
            if (pen > width) break;
            if (places.allowed(at) && text[at] != u' ' && !loneCharacter(text, above, at) &&
                !loneCharacter(text, at, end)) {
                starts[k] = at;
                break;
            }
        }
    }
}

}  // namespace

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
    keepLastCharactersCompany(starts, text, font, width, places);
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
