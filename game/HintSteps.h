// The help a chapter offers, one step per press: the chapter's idea, where to look first, one route
// of a winning plan as a ghost on the map, then the whole plan as ghosts. The player still draws.
#pragma once
#include <cstddef>
#include "model/tLevel.h"

namespace hints {

// How many steps the chapter has (0 for a chapter without hints).
int stepCount(const tLevel& level);
// The words of step `step` (from 1); empty for a ghost step.
tText stepText(const tLevel& level, int step);
// How many of the chapter's hint routes show once `used` steps were asked for.
std::size_t ghostsShown(const tLevel& level, int used);

}  // namespace hints
