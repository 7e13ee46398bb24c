// The words that give an answer away, in Chinese and in English.
#include "lab/Answers.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

bool has(const tText& text, std::u16string_view word) { return text.find(word) != tText::npos; }

bool hasAny(const tText& text, std::initializer_list<std::u16string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view w) { return has(text, w); });
}

// A Chinese numeral or a digit.
bool numeral(char16_t c) {
    return (c >= u'0' && c <= u'9') || std::u16string_view(u"一二两三四五六七八九十零半").find(c) != std::u16string_view::npos;
}

// A numeral that counts more than one: 一 is as often "a" as "one" (一条路线 is "a route").
bool countsMany(char16_t c) { return numeral(c) && c != u'一' && c != u'半'; }

tText lowered(const tText& text) {
    tText out = text;
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

// "三条路线", "两条", "一条就够" near 路线: a numeral before 条 and 路线 in the line.
bool chineseRouteCount(const tText& text) {
    for (std::size_t at = text.find(u'条'); at != tText::npos; at = text.find(u'条', at + 1))
        if (at > 0 && countsMany(text[at - 1]) && has(text, u"路线")) return true;
    return false;
}

// More than one: "one route" is as often "a route" as a count.
constexpr std::array<std::u16string_view, 9> kNumberWords = {u"two", u"three", u"four", u"five", u"six",
                                                             u"seven", u"eight", u"nine", u"ten"};

// "three routes", "4 routes", "one route will do".
bool englishRouteCount(const tText& lower) {
    for (std::size_t at = lower.find(u"route"); at != tText::npos; at = lower.find(u"route", at + 1)) {
        std::size_t end = at;
        while (end > 0 && lower[end - 1] == u' ') --end;
        std::size_t begin = end;
        while (begin > 0 && ((lower[begin - 1] >= u'a' && lower[begin - 1] <= u'z') || (lower[begin - 1] >= u'0' && lower[begin - 1] <= u'9')))
            --begin;
        const std::u16string_view before(lower.data() + begin, end - begin);
        const bool digits = std::all_of(before.begin(), before.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
        if (!before.empty() && ((digits && before != u"1" && before != u"0") ||
                                std::find(kNumberWords.begin(), kNumberWords.end(), before) != kNumberWords.end()))
            return true;
    }
    return false;
}

// A tenth of the bar: "三格", "近四格", "五格半", "3/10", "a tenth", "tenths".
bool timeOnTheBar(const tText& text, const tText& lower) {
    for (std::size_t at = text.find(u'格'); at != tText::npos; at = text.find(u'格', at + 1))
        if (at > 0 && numeral(text[at - 1])) return true;
    for (std::size_t at = text.find(u"/10"); at != tText::npos; at = text.find(u"/10", at + 1))
        if (at > 0 && text[at - 1] >= u'0' && text[at - 1] <= u'9') return true;
    return hasAny(lower, {u"tenth"});
}

}  // namespace

std::vector<std::string> answerProblems(const tText& line, const tLevel& level, tLanguage language) {
    std::vector<std::string> problems;
    const tText lower = lowered(line);
    if (language == tLanguage::zh ? chineseRouteCount(line) : englishRouteCount(lower))
        problems.push_back("gives away a count of routes");
    const bool famine = hasAny(lower, {u"饥荒", u"famine"});
    if (!famine && timeOnTheBar(line, lower)) problems.push_back("gives away a time on the time bar");
    // Two of the chapter's cities in a line that speaks of joining, drawing or going from one to the
    // other (in English "from" or "to" before a city's name; a famine's "from 6/10" is a time).
    int named = 0;
    bool fromOrTo = false;
    for (const auto& city : level.cities) {
        if (!city || city->name.empty() || !has(line, city->name)) continue;
        ++named;
        const tText name = lowered(city->name);
        fromOrTo = fromOrTo || has(lower, u"from " + name) || has(lower, u"to " + name);
    }
    const bool joining = language == tLanguage::zh ? hasAny(line, {u"拖", u"画", u"连", u"→", u"从", u"路线", u"回到", u"送回", u"送到", u"搬到"})
                                                   : fromOrTo || hasAny(lower, {u"drag", u"draw", u"join", u"link", u"→"});
    if (named >= 2 && joining) problems.push_back("names two cities to join");
    return problems;
}
