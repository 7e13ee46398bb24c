// The plan a hurried player draws first: for each target on a city, one route of the target's
// people, opened at the present, that brings them to that city from the city holding most of them
// now (for a target below a threshold, that takes them from it to the city holding fewest). A
// target on all cities adds nothing. From chapter 9 on it must not win: every late chapter holds
// a trap that the first idea falls into.
#pragma once
#include <string>
#include "model/tLevel.h"

// The plan's lines (sim/Plan.h), one create a target that makes one; empty when none does.
std::string hurriedPlanText(const tLevel& level);
// The first chapter whose hurried plan must fail.
inline constexpr int kFirstTrappedChapter = 9;
