// Target sentences and the whole-people number format used by every panel.
#include "model/tWinCond.h"

#include <climits>
#include <cmath>
#include "model/tLevel.h"
#include "model/WholePeople.h"

tText tWinCond::ToString() const {
    tText text;
    if (cityId > 0) {
        // A target naming no city keeps an empty name rather than reading outside the array.
        const tCityRef city = level ? level->city(cityId) : nullptr;
        if (city) text += city->name;
        text += u"的";
    } else {
        text += u"所有的";
    }
    if (peopleId == 1) text += u"夏族人口";
    else if (peopleId == 2) text += u"外族人口";
    text += condType == 1 ? u"应超过 " : u"应少于 ";
    text += formatNumber(number);
    return text;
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
