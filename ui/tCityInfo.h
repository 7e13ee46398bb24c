// The population panel at the bottom left: one city, or the whole area.
#pragma once
#include "model/tCity.h"
#include "ui/Layout.h"

struct tCityInfo {
    int x = layout::kPopulationPanelX, y = layout::kPopulationPanelY;

    // One city's numbers (zero when there are none); its name is marked when a famine strikes it.
    void drawCity(const tCity& city, const tPopulation* population, bool inFamine);
    // The whole area's totals.
    void drawAll(const tPopulation* totals);
};
