// Fuzzes the plan parser: any text gives a plan whose actions name cities of the chapter, or an error.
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
        if (a.kind == PlanAction::TIME) continue;
        if (a.kind != PlanAction::UNDO && a.kind != PlanAction::REDO && (a.from < 1 || a.from > kCities || a.toward < 1 || a.toward > kCities))
            __builtin_trap();
    }
    return 0;
}
