// The plan format: what formatPlan writes, parsePlan reads back to the same actions.
#include <gtest/gtest.h>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>
#include "sim/Plan.h"

namespace {

// Checks that plan text and plan actions convert into each other without loss. The first test
// parses a hand-written plan, formats it, compares the exact text and parses that again. The
// second sends single times through formatPlan and parsePlan, with std::to_chars as the reference
// for the spelling, and then lists spellings the parser must refuse.
TEST(PlanText, WrittenPlansReadBackToTheSameActions) {
    const std::string text =
        "# a comment, then a blank line\n\n"
        "time 0.8875\ncreate 1 3 2\ntime 0.1\nclose 1 3\n  remove 3 1  \nopen 2 1\nundo\nredo\n"
        "time 0.333333343\ntime 1\ntime 0\ntime 1e-7\n";
    std::string error;
    const auto plan = parsePlan(text, "p", 3, error);
    ASSERT_TRUE(plan) << error;
    const std::string written = formatPlan(*plan);
    // Comments, blank lines and indentation are gone, and times are respelled: 0.333333343 and
    // 0.33333334 name the same float, so the shorter is written.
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
        // Comparing bits tells 0 from -0, which == would not.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.time), std::bit_cast<std::uint32_t>(b.time)) << i;
        EXPECT_EQ(a.from, b.from) << i;
        EXPECT_EQ(a.toward, b.toward) << i;
        EXPECT_EQ(a.arrowType, b.arrowType) << i;
    }
}

// Times are written without <charconv> (the browser's library lacks it for floating point), yet
// exactly as its shortest form writes them, and read back bit for bit.
TEST(PlanText, TimesAreWrittenInTheirShortestFormAndReadBackExactly) {
    // Covers both zeros, the change between plain and exponent notation, the largest finite float,
    // the smallest normal one and the smallest subnormal.
    std::vector<float> times = {0.0f, -0.0f, 1.0f, 100.0f, 1e6f, 1e7f, 123456789.0f, 0.1f, 1e-7f, 0.0001f, 0.00001f,
                                3.4028235e38f, 1.17549435e-38f, 1e-45f, -2.5f, 0.8875f};
    // A fixed start makes each run test the same values. Unsigned wraparound is well defined, and
    // using the result as raw bits spreads the times over many magnitudes and both signs.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 3000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float time = std::bit_cast<float>(bits);
        // Infinities and not-a-numbers are left out because the parser refuses them, as the list
        // below checks.
        if (std::isfinite(time)) times.push_back(time);
    }
    for (const float time : times) {
        char expected[64];
        // to_chars writes no terminating zero, so the text is bounded by the returned pointer.
        const auto end = std::to_chars(expected, expected + sizeof expected, time).ptr;
        Plan plan;
        plan.actions.push_back(PlanAction{.kind = PlanAction::TIME, .time = time});
        const std::string written = formatPlan(plan);
        ASSERT_EQ(written, "time " + std::string(expected, end) + "\n") << "bits " << std::bit_cast<std::uint32_t>(time);
        std::string error;
        const auto again = parsePlan(written, "p", 3, error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(again->actions[0].time), std::bit_cast<std::uint32_t>(time));
    }
    // The C library's strtof would take several of these, such as a leading plus, hex and nan, so
    // the parser has to be stricter. 1e99 is well formed but too large for a float.
    for (const char* refused : {"time +1", "time 0x10", "time -0x1p3", "time 1e", "time 1e99", "time 1.5.2", "time nan",
                                "time -inf", "time infinity", "time NAN"}) {
        std::string error;
        EXPECT_FALSE(parsePlan(std::string(refused) + "\n", "p", 3, error)) << refused;
    }
}

}  // namespace
