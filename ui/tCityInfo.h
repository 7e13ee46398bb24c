// The population panel at the bottom left: one city, or the whole area.
#pragma once
#include "model/tCity.h"

struct tGame;

struct tCityInfo {
    tGame* game = nullptr;
    int x = 40, y = 352;

    int drawCity(const tCityRef& city, float time);
    int drawAll(tGame& game);
};
