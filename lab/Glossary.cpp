// The glossary's rules: the time bar (时间条) is the bar alone, the time cursor (时间游标, 游标) what
// is dragged on it; its ends are 现在 and 过去, the targets' time 最远的过去; a time is told in
// tenths of the bar, 格 (三格, 近三格, 三格多), which read as places on it, not as shares of a whole.
#include "lab/Glossary.h"

namespace {

struct tOldTerm {
    tLanguage language;
    const char16_t* old;
    const char* instead;
};

constexpr tOldTerm kOldTerms[] = {
    {tLanguage::zh, u"时间原点", "最远的过去 (the bar's right end)"},
    {tLanguage::zh, u"esc键", "Esc键"},
    {tLanguage::zh, u"拖动下方的时间条", "拖动时间条上的游标"},
    {tLanguage::zh, u"把时间条", "把游标 (the cursor is what moves)"},
    {tLanguage::zh, u"时间条所在", "游标所在"},
    {tLanguage::en, u"time origin", "the far past"},
    {tLanguage::en, u"drag the time bar", "drag the time cursor"},
    {tLanguage::en, u"the time bar is set", "the time cursor is set"},
    {tLanguage::en, u"with the time bar at", "with the time cursor at"},
};

bool chinese(char16_t c) { return c >= 0x2E80; }

bool tenthNumeral(char16_t c) {
    for (char16_t n : std::u16string_view(u"一二两三四五六七八九十")) if (n == c) return true;
    return false;
}

}  // namespace

std::vector<std::string> glossaryProblems(const tText& text, tLanguage language) {
    std::vector<std::string> problems;
    for (const tOldTerm& term : kOldTerms)
        if (term.language == language && text.find(term.old) != tText::npos)
            problems.push_back("uses \"" + toUtf8(term.old) + "\"; the glossary says " + term.instead);
    if (language != tLanguage::zh) return problems;
    for (std::size_t at = 1; at < text.size(); ++at) {
        const char16_t c = text[at], before = text[at - 1];
        if (c == u'成' && tenthNumeral(before)) {
            problems.push_back("tells a time as \"" + toUtf8(text.substr(at - 1, 2)) +
                               "\", which reads as a share; the glossary's tenths are 格 (三格)");
        } else if ((c == u':' || c == u';' || c == u',') && chinese(before)) {
            problems.push_back("has a half-width \"" + toUtf8(tText(1, c)) + "\" after \"" + toUtf8(tText(1, before)) +
                               "\"; Chinese text takes the full-width mark");
        } else if (c == u'"' && (chinese(before) || (at + 1 < text.size() && chinese(text[at + 1])))) {
            problems.push_back("has a straight quote beside \"" + toUtf8(tText(1, chinese(before) ? before : text[at + 1])) +
                               "\"; Chinese text takes “ and ”");
        }
    }
    return problems;
}
