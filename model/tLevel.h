// One chapter: cities, profiles, famines, targets, conversations and the route types on offer.
#pragma once
#include <vector>
#include "model/tCity.h"
#include "model/tDialog.h"
#include "model/tFamine.h"
#include "model/tProfile.h"
#include "model/tWinCond.h"

struct tLevel {
    int id = 0;
    tProfileRef otherProfile;
    tProfileRef ourProfile;
    tDialogRef intro = std::make_shared<tDialog>();
    tDialogRef outro = std::make_shared<tDialog>();
    std::vector<tCityRef> cities;
    tList<tFamine> famines;
    tList<tWinCond> winConds;
    bool arrowOUR = false;
    bool arrowOTHER = false;
    bool arrowBOTH = false;

    // City number n (from 1), or null when n names no city.
    tCityRef city(int n) const {
        return (n >= 1 && n <= static_cast<int>(cities.size())) ? cities[n - 1] : nullptr;
    }
};
using tLevelRef = std::shared_ptr<tLevel>;
