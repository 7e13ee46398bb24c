// Fuzzes the plan parser: any text gives a plan whose actions name cities of the chapter or routes
// by number, and which reads back as written; or an error. The same text read as a plan code (the
// page address and the clipboard hand the game any text) is refused or gives actions of the
// chapter's cities and routes made, whose code reads back to the same actions.
#include <cstdint>
#include <string>
#include "sim/Plan.h"
#include "sim/PlanCode.h"

namespace {

constexpr int kCities = 5;
constexpr uint64_t kPrint = 0x0123456789abcdefull;

void checkCode(const std::string& text) {
    const tPlanCodeResult read = readPlanCode(text, 3, kPrint, kCities);
    if (!read.ok()) {
        if (planCodeProblem(read, 3).empty()) __builtin_trap();
        return;
    }
    int made = 0;
    for (const PlanAction& a : read.plan.actions) {
        if (a.kind == PlanAction::CREATE) {
            ++made;
            if (a.from < 1 || a.from > kCities || a.toward < 1 || a.toward > kCities || a.from == a.toward) __builtin_trap();
        } else if (a.kind != PlanAction::TIME && (a.route < 1 || a.route > made)) {
            __builtin_trap();
        }
    }
    const tPlanCodeResult again = readPlanCode(planCode(read.plan, 3, kPrint), 3, kPrint, kCities);
    if (!again.ok() || formatPlan(again.plan) != formatPlan(read.plan)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkCode(std::string(reinterpret_cast<const char*>(data), size));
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
