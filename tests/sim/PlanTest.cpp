// The plan format: what formatPlan writes, parsePlan reads back to the same actions.
#include <gtest/gtest.h>
#include <bit>
#include "sim/Plan.h"

namespace {

TEST(PlanText, WrittenPlansReadBackToTheSameActions) {
    const std::string text =
        "# a comment, then a blank line\n\n"
        "time 0.8875\ncreate 1 3 2\ntime 0.1\nclose 1 3\n  remove 3 1  \nopen 2 1\nundo\nredo\n"
        "time 0.333333343\ntime 1\ntime 0\ntime 1e-7\n";
    std::string error;
    const auto plan = parsePlan(text, "p", 3, error);
    ASSERT_TRUE(plan) << error;
    const std::string written = formatPlan(*plan);
    EXPECT_EQ(written,
              "time 0.8875\ncreate 1 3 2\ntime 0.1\nclose 1 3\nremove 3 1\nopen 2 1\nundo\nredo\n"
              "time 0.33333334\ntime 1\ntime 0\ntime 1e-07\n");
    const auto again = parsePlan(written, "p", 3, error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->actions.size(), plan->actions.size());
    for (std::size_t i = 0; i < plan->actions.size(); ++i) {
        const PlanAction& a = plan->actions[i];
        const PlanAction& b = again->actions[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.time), std::bit_cast<std::uint32_t>(b.time)) << i;
        EXPECT_EQ(a.from, b.from) << i;
        EXPECT_EQ(a.toward, b.toward) << i;
        EXPECT_EQ(a.arrowType, b.arrowType) << i;
    }
}

}  // namespace
