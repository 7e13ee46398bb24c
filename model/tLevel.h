// One chapter: cities, profiles, famines, targets, conversations and the route types on offer.
#pragma once
#include <string>
#include <vector>
#include "model/tCity.h"
#include "model/tDialog.h"
#include "model/tFamine.h"
#include "model/tProfile.h"
#include "model/tWinCond.h"

// A route the hints show as a ghost, as a player would draw it: cursor at `startTime`, dragged from
// city `from` toward city `toward` (numbers from 1), then closed at `endTime` (1: left open to the
// far past, so the migration began before any record).
struct tHintRoute {
    int from = 0;
    int toward = 0;
    int arrowType = 1;  // 1 our people, 2 the other people, 3 both
    float startTime = 0.0f;
    float endTime = 1.0f;
};

// What publishing found of a chapter's par, as its file records it.
struct tChapterPar {
    int routes = 0;   // the par; 0 for a chapter never published
    int atLeast = 0;  // proved: no plan of fewer routes wins; equal to `routes` when the par is proved
    // The fingerprint (sixteen hex digits) of the chapter the search ran on: a proof holds only for it.
    std::string fingerprint;
    bool published() const { return routes > 0; }
    bool proved() const { return routes > 0 && atLeast == routes; }
};

struct tLevel {
    int id = 0;
    // A player chapter's name in the list of player chapters; the shipped chapters leave it empty.
    tText title;
    tChapterPar par;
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
    // Hints the player can ask for, in the order given: the chapter's idea, then where to look first.
    std::vector<tText> hints;
    // The ghost routes, in the order the hints reveal them; together they win the chapter.
    std::vector<tHintRoute> hintRoutes;
    // Words of the chapter's text that no line may split (city names are kept whole anyway).
    std::vector<tText> unbreakable;

    // What no wrapped line of the chapter's text may split: its city names and its marked words.
    std::vector<tText> wordsKeptWhole() const {
        std::vector<tText> words = unbreakable;
        for (const auto& city : cities)
            if (city) words.push_back(city->name);
        return words;
    }

    // The city's number (from 1), or 0 for a city of no chapter being played.
    int numberOf(const tCityRef& city) const {
        for (std::size_t i = 0; city && i < cities.size(); ++i)
            if (cities[i] == city) return static_cast<int>(i) + 1;
        return 0;
    }

    // City number n (from 1), or null when n names no city.
    tCityRef city(int n) const {
        return (n >= 1 && n <= static_cast<int>(cities.size())) ? cities[n - 1] : nullptr;
    }
};
using tLevelRef = std::shared_ptr<tLevel>;
