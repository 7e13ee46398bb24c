// The population panel at the bottom left: one city, or the whole area.
#pragma once
#include "model/tCity.h"
#include "ui/Layout.h"

struct tCityInfo {
    int x = layout::kPopulationPanelX, y = layout::kPopulationPanelY;

    // One city at `time`; its name is marked when a famine strikes it then.
    int drawCity(const tCityRef& city, float time, bool inFamine);
    // The whole area's totals at `time`.
    int drawAll(const std::array<tPopulationRef, kSliceCount>& totals, float time);
};
