// The pinned city's plot: placed clear of cities, on the time bar's axis, with thresholds and cursor.
#include <gtest/gtest.h>
#include "tests/support/PaletteLines.h"
#include <array>
#include <cmath>
#include "tests/support/GameFixture.h"
#include "ui/tPopulationPlot.h"
#include "ui/tTimebar.h"

namespace {

class PopulationPlotTest : public ::testing::Test {
protected:
    SharedScope scope;
    tRecorder& rec = scope.rec;
    tTimebar timebar;
    tLevelRef level;
    std::array<tPopulation, kSliceCount> first{}, second{};

    // City 1 keeps 1,000,000 of our people while the other people grow from 0 to 500,000 into the
    // past; city 2 has its own target, which city 1's plot must not show.
    void SetUp() override {
        ChapterData data;
        data.cities = {{u"甲城", 100, 100, 1.0f, 0.0f}, {u"乙城", 500, 120, 0.2f, 0.2f}};
        level = makeLevel(data);
        for (int i = 0; i < kSliceCount; ++i) {
            first[i] = {1.0f, 0.5f * i / 200.0f};
            second[i] = {0.2f, 0.2f};
        }
        addTarget(1, 2, 1, 0.4f);  // 甲城's 外族 above 400,000
        addTarget(0, 1, 0, 2.0f);  // all cities' 夏族 below 2,000,000
        addTarget(2, 1, 1, 3.0f);  // 乙城's target
    }
    void addTarget(int city, int people, int type, float number) {
        auto target = std::make_shared<tWinCond>();
        *target = {level.get(), city, people, type, number};
        level->winConds.push_back(target);
    }
    // Lines drawn in a colour, in order.
    std::vector<std::string> linesIn(const std::string& color) const {
        std::vector<std::string> lines;
        std::string current;
        for (const auto& line : rec.log) {
            if (line.rfind("color ", 0) == 0) current = line;
            else if (current == color && line.rfind("line ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(PopulationPlotTest, SitsAboveTheMapsLowerEdgeUnlessMoreCitiesLieThere) {
    const auto bottom = tPopulationPlot::placement(*level, timebar);
    EXPECT_EQ(std::vector<float>({bottom.x, bottom.y, bottom.w, bottom.h}), std::vector<float>({204, 273, 400, 60}));
    level->cities[0]->x = 300;
    level->cities[0]->y = 300;
    EXPECT_EQ(tPopulationPlot::placement(*level, timebar).y, 3.0f);
    level->cities[1]->y = 20;  // one city under each place: the lower one is kept
    EXPECT_EQ(tPopulationPlot::placement(*level, timebar).y, 273.0f);
    // The city plotted is never under its own plot while the other place leaves it clear.
    EXPECT_EQ(tPopulationPlot::placement(*level, timebar, level->cities[0].get()).y, 3.0f);
    EXPECT_EQ(tPopulationPlot::placement(*level, timebar, level->cities[1].get()).y, 273.0f);
}

TEST_F(PopulationPlotTest, CurvesRunOverAllSlicesOnTheTimeBarsInnerScaleAtTheCitysOwnScale) {
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.5f, 0, 0, false);
    // Curve band 289..330; the scale's top is the city's own largest amount, 1,000,000, whatever
    // the region's 2,000,000 target.
    const auto ours = linesIn(colorLine(kColors.summer));
    const auto theirs = linesIn(colorLine(kColors.outfolk));
    ASSERT_GE(ours.size(), 200u);
    EXPECT_TRUE(rec.contains("line 207 289 208.975 289")) << rec.dump();
    EXPECT_TRUE(rec.contains("line 600.025 289 602 289"));
    // 外族 from nothing at the present to 500,000 in the far past, a pixel under where it would lie
    // so it still shows where the two peoples are equal.
    EXPECT_TRUE(rec.contains("line 207 331 208.975 330.897")) << rec.dump();
    EXPECT_TRUE(rec.contains("line 600.025 310.603 602 310.5"));
    EXPECT_TRUE(rec.contains("text 最高 1,000,000 " + formatNumbers({604 - 4 - 12.0 * 12, 274})));
    EXPECT_TRUE(rec.contains("line 404.5 289 404.5 330"));  // the time cursor
    EXPECT_FALSE(theirs.empty());
}

TEST_F(PopulationPlotTest, MarksTheCitysOwnTargetsInRangeAndNamesThoseAboveAtTheEdge) {
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.0f, 0, 0, false);
    // 外族 above 400,000 at y 313.6, on the pixel row 314: dotted, its tick pointing up, 外族's
    // diamond at its start; the region's and 乙城's targets are not this city's.
    EXPECT_TRUE(rec.contains("line 602 314 602 309")) << rec.dump();
    EXPECT_TRUE(rec.inOrder({colorLine(kColors.outfolk), "rect 214 314 1 1", "rect 217 314 1 1"}));
    EXPECT_TRUE(rec.contains("line 209 311.172 211.828 314")) << rec.dump();
    EXPECT_TRUE(rec.withPrefix("text 目标").empty());
    EXPECT_EQ(tPopulationPlot::scaleTop(first), 1.0f);
    EXPECT_EQ(tPopulationPlot::scaleTop(second), 0.2f);

    addTarget(1, 1, 1, 2.5f);  // 甲城's 夏族 above 2,500,000: out of the curves' range
    rec.clear();
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.0f, 0, 0, false);
    // Named in the title row, left of the scale: no dashed line or curve can strike it through.
    const auto named = rec.withPrefix("text 目标高于 2,500,000 ↑ ");
    const auto scale = rec.withPrefix("text 最高 ");
    ASSERT_EQ(named.size(), 1u) << rec.dump();
    ASSERT_EQ(scale.size(), 1u);
    float labelX = 0, labelY = 0, scaleX = 0, scaleY = 0;
    ASSERT_EQ(std::sscanf(named[0].c_str() + std::string("text 目标高于 2,500,000 ↑ ").size(), "%f %f", &labelX, &labelY), 2);
    ASSERT_EQ(std::sscanf(scale[0].c_str() + std::string("text 最高 1,000,000 ").size(), "%f %f", &scaleX, &scaleY), 2);
    EXPECT_EQ(labelY, scaleY);
    EXPECT_LE(labelX + static_cast<float>(rec.textWidth(u"目标高于 2,500,000 ↑")), scaleX);
    EXPECT_TRUE(rec.contains("line 602 314 602 309"));  // the one in range is still drawn

    // A name that fills the title row sends the label to the curves' top, on a plate of its own
    // drawn after every curve.
    level->cities[0]->name = tText(24, u'城');
    rec.clear();
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.0f, 0, 0, false);
    const int label = rec.indexOf(rec.withPrefix("text 目标高于 2,500,000 ↑ ").at(0));
    int lastCurve = 0;
    for (int i = 0; i < static_cast<int>(rec.log.size()); ++i)
        if (rec.log[i].rfind("line 207 ", 0) == 0 || rec.log[i].rfind("line 600.025 ", 0) == 0) lastCurve = i;
    EXPECT_GT(label, lastCurve) << rec.dump();
    int plate = label;
    while (plate > 0 && rec.log[plate].rfind("rect ", 0) != 0) --plate;
    EXPECT_GT(plate, lastCurve) << rec.dump();
    EXPECT_EQ(rec.log[plate - 3], "blend alpha") << rec.dump();
}

TEST_F(PopulationPlotTest, NegativeOrUndefinedAmountsAndAnUnknownCityStayOffThePlot) {
    level->winConds.clear();
    first.fill({0.0f, 0.0f});
    first[1].a = -0.5f;
    first[2].a = NAN;
    EXPECT_GT(tPopulationPlot::scaleTop(first), 0.0f);
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 1.0f, 0, 0, false);
    const auto ours = linesIn(colorLine(kColors.summer));
    ASSERT_EQ(ours.size(), 200u);
    for (const auto& line : ours) {
        float x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(line.c_str(), "line %f %f %f %f", &x1, &y1, &x2, &y2), 4) << line;
        EXPECT_EQ(y1, 330.0f) << line;
        EXPECT_EQ(y2, 330.0f) << line;
    }
    rec.clear();
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 3, first, timebar, 0.0f, 0, 0, false);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(PopulationPlotTest, FadesUnderThePointerOrWhenAskedSoTheMapShowsThrough) {
    tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.0f, 0, 0, false);
    EXPECT_FALSE(rec.contains("alpha 0.3"));
    for (bool faint : {false, true}) {
        rec.clear();
        tPopulationPlot().draw(scope.rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD), *level, 1, first, timebar, 0.0f, faint ? 0 : 300, faint ? 0 : 300, faint);
        EXPECT_TRUE(rec.contains("alpha 0.3")) << faint;
    }
}

}  // namespace
