// Target sentences and the whole-people number format used by every panel.
#include "model/tWinCond.h"

#include <climits>
#include <cmath>
#include "model/tLevel.h"
#include "model/WholePeople.h"

tText tWinCond::ToString(const tCatalogue& words) const {
    const tText people = peopleId == 1   ? words.trc("target", "夏族人口")
                         : peopleId == 2 ? words.trc("target", "外族人口")
                                         : tText();  // a chapter's mistake, which the lab reports
    const tText amount = formatNumber(number);
    if (cityId > 0) {
        // A target naming no city keeps an empty name rather than reading outside the array.
        const tCityRef city = level ? level->city(cityId) : nullptr;
        const tText name = city ? city->name : tText();
        // TRANSLATORS: a target of the brief panel: city, people, threshold.
        return fill(condType == 1 ? words.tr("%1$s的%2$s应超过 %3$s") : words.tr("%1$s的%2$s应少于 %3$s"),
                    {name, people, amount});
    }
    // TRANSLATORS: a target over every city together: people, threshold.
    return fill(condType == 1 ? words.tr("所有的%1$s应超过 %2$s") : words.tr("所有的%1$s应少于 %2$s"), {people, amount});
}

tText formatNumber(float x) {
    // A non-number has no whole count of people; it shows like a negative amount, as nothing.
    if (std::isnan(x)) return u"";
    const int n = wholePeople::rounded(x);
    return n < 0 ? u"" : formatPeople(n);
}

tText formatPeople(int n) {
    if (n < 0) return u"-" + formatPeople(n == INT_MIN ? INT_MAX : -n);
    if (n == 0) return u"0";
    tText text;
    int group = 0;
    while (n > 0) {
        if (group == 3) {
            text.insert(text.begin(), u',');
            group = 0;
        }
        text.insert(text.begin(), static_cast<char16_t>(u'0' + n % 10));
        ++group;
        n /= 10;
    }
    return text;
}
