// Targets: the test at the far end of the time line, their sentences, and whole-people numbers.
#include <gtest/gtest.h>
#include <limits>
#include "tests/support/LevelBuilder.h"

namespace {

// One city with neutral profiles and no routes: slice 200 of the city and the total both equal
// its present amounts, so one amount can be tested both ways.
struct OneCity {
    explicit OneCity(float a, float b) : level(makeLevel({{u"檀城", 0, 0, a, b}})) {}
    int check(std::initializer_list<std::array<float, 4>> conds) {
        level->winConds.clear();
        for (const auto& c : conds)
            addWinCond(*level, static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]), c[3]);
        sim.start(level);
        return sim.targetsMet() ? 1 : 0;
    }
    tLevelRef level;
    Simulation sim;
};

constexpr float GT = 1, LT = 0;

TEST(WinConditions, ThresholdsAreStrictAndCityAndTotalCountDifferently) {
    const float justBelow15 = 1.49999988f;   // x 10^6 = 1,499,999.88
    const float justBelowWhole = 1.23456752f;  // x 10^6 = 1,234,567.52
    struct Case {
        const char* what;
        float amount;
        std::array<float, 4> cond;  // city, people, kind, number
        int holds;
    } cases[] = {
        {"equal fails greater-than", 1.5f, {1, 1, GT, 1.5f}, 0},
        {"equal fails less-than", 1.5f, {1, 1, LT, 1.5f}, 0},
        {"equal total fails greater-than", 1.5f, {0, 1, GT, 1.5f}, 0},
        {"city truncates", justBelow15, {1, 1, LT, 1.5f}, 1},
        {"total rounds", justBelow15, {0, 1, LT, 1.5f}, 0},
        {"negative city number is the total", justBelow15, {-1, 1, LT, 1.5f}, 0},
        {"city counts 1,234,567", justBelowWhole, {1, 1, GT, 1.234567f}, 0},
        {"total counts 1,234,568", justBelowWhole, {0, 1, GT, 1.234567f}, 1},
        {"total below 1,234,568", justBelowWhole, {0, 1, LT, 1.234568f}, 0},
    };
    for (const auto& c : cases) {
        OneCity chapter(c.amount, 0.0f);
        EXPECT_EQ(chapter.check({c.cond}), c.holds) << c.what;
    }
}

TEST(WinConditions, PeopleChooseTheField) {
    OneCity chapter(0.5f, 2.0f);
    EXPECT_EQ(chapter.check({{1, 1, GT, 1.0f}}), 0);
    EXPECT_EQ(chapter.check({{1, 2, GT, 1.0f}}), 1);
    EXPECT_EQ(chapter.check({{1, 3, GT, 1.0f}}), 1);  // anything but 1 reads the other people
    EXPECT_EQ(chapter.check({{0, 0, GT, 1.0f}}), 1);
}

TEST(WinConditions, AllMustHoldAndNoneMeansWon) {
    OneCity chapter(0.5f, 2.0f);
    EXPECT_EQ(chapter.check({}), 1);
    EXPECT_EQ(chapter.check({{1, 1, LT, 1.0f}, {1, 2, GT, 1.0f}}), 1);
    EXPECT_EQ(chapter.check({{1, 1, GT, 1.0f}, {1, 2, GT, 1.0f}}), 0);
    EXPECT_EQ(chapter.check({{1, 1, LT, 1.0f}, {1, 2, LT, 1.0f}}), 0);
}

TEST(WinConditions, NotANumberMeetsNoTarget) {
    OneCity chapter(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    EXPECT_EQ(chapter.check({{1, 1, GT, 1.0f}}), 0);
    EXPECT_EQ(chapter.check({{1, 1, LT, 1.0f}}), 0);
    EXPECT_EQ(chapter.check({{0, 1, LT, 1.0f}}), 0);
}

TEST(WinConditions, Sentences) {
    auto level = makeLevel({{u"檀城", 0, 0, 0, 0}});
    struct Case {
        int city, people, kind;
        float number;
        const char16_t* text;
    } cases[] = {
        {1, 1, 1, 1.5f, u"檀城的夏族人口应超过 1,500,000"},
        {0, 2, 0, 0.2f, u"所有的外族人口应少于 200,000"},
        {-1, 1, 1, 0.25f, u"所有的夏族人口应超过 250,000"},
        {1, 3, 0, 0.001f, u"檀城的应少于 1,000"},
        {0, 0, 1, 0.0f, u"所有的应超过 0"},
        {5, 2, 7, 0.999f, u"的外族人口应少于 999,000"},  // names no city: no name, no crash
    };
    for (const auto& c : cases) {
        auto w = addWinCond(*level, c.city, c.people, c.kind, c.number);
        EXPECT_EQ(w->ToString(tCatalogue{}), c.text);
    }
}

TEST(FormatNumber, WholePeopleInGroupsOfThree) {
    struct Case {
        float millions;
        const char16_t* text;
    } cases[] = {
        {0.0f, u"0"},
        {1.5f, u"1,500,000"},
        {0.25f, u"250,000"},
        {0.999f, u"999,000"},
        {0.001f, u"1,000"},
        {0.000123f, u"123"},
        {1000.0f, u"1,000,000,000"},
        {4.99999999e-07f, u"0"},    // product just under one half
        {-4.99999999e-07f, u"0"},
        {-0.3f, u""},               // negative: no sign, no digits
        {1.50000005e-06f, u"2"},    // float product 1.5: ties to even, not truncation
        {2.49999994e-06f, u"2"},    // float product 2.5: ties to even, not away from zero
        {3.50000005e-06f, u"4"},
        {1.23456752f, u"1,234,568"},  // product 1,234,567.52
        {1.23456645f, u"1,234,566"},  // exact product 1,234,566.45, float product 1,234,566.5
        {std::numeric_limits<float>::quiet_NaN(), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.millions), c.text) << c.millions;
}

}  // namespace
