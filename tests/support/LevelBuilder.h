// Builds small chapters in C++ for the simulation tests.
#pragma once
#include <initializer_list>
#include <memory>
#include "sim/Simulation.h"

struct CityRow {
    const char16_t* name;
    float x, y, a, b;
};

inline tCityRef makeCity(const CityRow& s) {
    auto c = std::make_shared<tCity>();
    c->name = s.name;
    c->x = s.x;
    c->y = s.y;
    c->present = std::make_shared<tPopulation>();
    c->present->a = s.a;
    c->present->b = s.b;
    return c;
}

inline tProfileRef makeProfile(float aggression, float mortality, float migration) {
    auto p = std::make_shared<tProfile>();
    p->aggression = aggression;
    p->mortality = mortality;
    p->migration = migration;
    return p;
}

// Neutral profiles (no aggression, no deaths, no movement) unless a test says otherwise.
inline tLevelRef makeLevel(std::initializer_list<CityRow> cities) {
    auto level = std::make_shared<tLevel>();
    for (const auto& s : cities) level->cities.push_back(makeCity(s));
    level->ourProfile = makeProfile(0.0f, 1.0f, 0.0f);
    level->otherProfile = makeProfile(0.0f, 1.0f, 0.0f);
    level->arrowOUR = level->arrowOTHER = level->arrowBOTH = 1;
    return level;
}

inline tFamineRef addFamine(tLevel& level, int city, float start, float stop, float rate) {
    auto f = std::make_shared<tFamine>();
    f->cityId = city;
    f->start = start;
    f->stop = stop;
    f->rate = rate;
    level.famines.push_back(f);
    return f;
}

inline tWinCondRef addWinCond(tLevel& level, int city, int people, int condType, float number) {
    auto w = std::make_shared<tWinCond>();
    w->level = &level;
    w->cityId = city;
    w->peopleId = people;
    w->condType = condType;
    w->number = number;
    level.winConds.push_back(w);
    return w;
}

// The open route from city p toward city q at the cursor, or null.
inline tArrowRef openRoute(const Simulation& sim, int p, int q) {
    for (const auto& r : sim.openRoutes())
        if (r->from == sim.level()->city(p) && r->toward == sim.level()->city(q)) return r;
    return nullptr;
}
