// The chapter's hint steps: its written hints first, then its ghost routes, one, then all.
#include "game/HintSteps.h"

namespace hints {

namespace {

int ghostSteps(const tLevel& level) {
    const std::size_t routes = level.hintRoutes.size();
    return routes == 0 ? 0 : routes == 1 ? 1 : 2;
}

}  // namespace

int stepCount(const tLevel& level) { return static_cast<int>(level.hints.size()) + ghostSteps(level); }

tText stepText(const tLevel& level, int step) {
    if (step >= 1 && static_cast<std::size_t>(step) <= level.hints.size()) return level.hints[step - 1];
    return {};
}

std::size_t ghostsShown(const tLevel& level, int used) {
    const int ghostStepsUsed = used - static_cast<int>(level.hints.size());
    if (ghostStepsUsed <= 0) return 0;
    return ghostStepsUsed == 1 ? 1 : level.hintRoutes.size();
}

}  // namespace hints
