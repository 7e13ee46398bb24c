// Line breaking for wrapped text, computed on the whole text so lines do not move while it is typed.
#include "ui/LineBreak.h"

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

}  // namespace

bool cannotStartLine(char16_t c) { return among(kClosingMarks, c); }
bool cannotEndLine(char16_t c) { return among(kOpeningMarks, c); }

std::vector<std::size_t> wrapLineStarts(const tText& text, const tFont& font, float width) {
    std::vector<std::size_t> starts{0};
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t lineStart = starts.back();
        if (text[i] == u'\n') {
            starts.push_back(i);  // a leading line feed leaves an empty first line
            pen = 0.0f;
        } else if (pen > width && i > lineStart) {
            std::size_t at = i;
            while (at > lineStart + 1 && badBreak(text, at)) --at;
            // A line of nothing but marks cannot be mended: break where the width says.
            if (badBreak(text, at)) at = i;
            starts.push_back(at);
            pen = 0.0f;
            for (std::size_t k = at; k < i; ++k) pen += advanceOf(font, text[k]);
        }
        pen += advanceOf(font, text[i]);
    }
    return starts;
}
