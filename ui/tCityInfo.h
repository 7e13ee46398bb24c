// The population panel at the bottom left: one city, or the whole area.
#pragma once
#include "model/Catalogue.h"
#include "model/tCity.h"
#include "platform/api/DrawLayer.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

struct tCityInfo {
    int x = layout::kPopulationPanelX, y = layout::kPopulationPanelY;

    // One city's numbers (zero when there are none); its name is marked when a famine strikes it.
    void drawCity(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tCity& city, const tPopulation* population, bool inFamine) const;
    // The whole area's totals.
    void drawAll(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const tPopulation* totals) const;
};
