// Fuzzes the plan parser: any text gives a plan whose actions name cities of the chapter or routes
// by number, and which reads back as written; or an error.
#include <cstdint>
#include <string>
#include "sim/Plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kCities = 5;
    std::string error;
    const auto plan = parsePlan(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plan", kCities, error);
    if (!plan) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const PlanAction& a : plan->actions) {
        if (a.kind == PlanAction::TIME || a.kind == PlanAction::UNDO || a.kind == PlanAction::REDO) continue;
        // A route acted on is named by its number, or by two cities of the chapter.
        if (a.route > 0 ? a.kind == PlanAction::CREATE
                        : a.from < 1 || a.from > kCities || a.toward < 1 || a.toward > kCities)
            __builtin_trap();
    }
    // What is written reads back to the same plan.
    if (formatPlan(*parsePlan(formatPlan(*plan), "again", kCities, error)) != formatPlan(*plan)) __builtin_trap();
    return 0;
}
