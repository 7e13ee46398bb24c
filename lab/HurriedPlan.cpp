// The hurried plan, built from the chapter's targets and its present populations.
#include "lab/HurriedPlan.h"

#include <algorithm>
#include <set>
#include <tuple>

std::string hurriedPlanText(const tLevel& level) {
    const int count = static_cast<int>(level.cities.size());
    auto amount = [&](int city, int people) {  // city from 1
        const tCityRef& c = level.cities[static_cast<std::size_t>(city - 1)];
        if (!c || !c->present) return 0.0;
        return people == 1 ? double(c->present->a) : double(c->present->b);
    };
    std::string text;
    std::set<std::tuple<int, int, int>> made;
    for (const auto& target : level.winConds) {
        const int city = target->cityId;
        const int people = target->peopleId;
        if (city < 1 || city > count || (people != 1 && people != 2)) continue;  // all cities: nothing
        // The other city holding most (to bring them in) or fewest (to send them away) of that people.
        int other = 0;
        for (int k = 1; k <= count; ++k) {
            if (k == city) continue;
            const bool better = other == 0 || (target->condType == 1 ? amount(k, people) > amount(other, people)
                                                                      : amount(k, people) < amount(other, people));
            if (better) other = k;
        }
        if (other == 0) continue;
        // A route from A toward B brings B's people back to A: in, it is drawn from the target's city;
        // out, toward it.
        const int from = target->condType == 1 ? city : other, toward = target->condType == 1 ? other : city;
        if (!made.insert({from, toward, people}).second) continue;
        text += "create " + std::to_string(from) + " " + std::to_string(toward) + " " + std::to_string(people) + "\n";
    }
    return text;
}
