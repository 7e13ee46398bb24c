// Nothing of the map shows through a panel's words: for every chapter, the brief panel and every
// city's pinned plot are drawn solid, after the map labels they cover.
#include <filesystem>
#include <sstream>
#include "model/tLevelLoader.h"
#include "tests/support/GameFixture.h"
#include "ui/Layout.h"
#include "ui/tPopulationPlot.h"

namespace {

struct tRect {
    float x, y, w, h;
    // Strict comparisons, so rectangles that only share an edge do not overlap: with x 0 and w 10
    // against x 10, the test 10 < 10 fails.
    bool overlaps(const tRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

class LegibilityTest : public GameTest {
public:
    void startChapter(int n) {
        ensureLoader();
        const std::string path = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string() + "/level" +
                                 std::to_string(n) + ".lua";
        const tLevelRef level = loadLevel(path).level;
        ASSERT_TRUE(level) << path;
        game->levelSelector.currentLevel = n;
        game->startLevel(level);
        game->level->id = n;
        toNormal();
    }
    // Where in the log `line` is drawn, and the alpha in force there; -1 when it is not drawn.
    std::pair<int, float> drawn(const std::string& line) const {
        // The log is replayed from its start to follow the alpha; a match before any alpha entry
        // reports 1.
        float alpha = 1.0f;
        for (std::size_t i = 0; i < rec->log.size(); ++i) {
            const std::string& entry = rec->log[i];
            if (entry.rfind("alpha ", 0) == 0) alpha = std::stof(entry.substr(6));
            // The first exact match wins, so a caller must clear the log before the draw it asks
            // about and build `line` with the recorder's own number format.
            if (entry == line) return {static_cast<int>(i), alpha};
        }
        return {-1, 0.0f};
    }
    // Each city label the panel at `panel` overlaps must be drawn before a solid fill of it.
    void expectLabelsCovered(const tRect& panel, const std::string& fill, const std::string& what) {
        const auto [at, alpha] = drawn(fill);
        ASSERT_GE(at, 0) << what << ": no fill " << fill;
        for (const auto& city : game->level->cities) {
            const int width = scope->assets.font->textWidth(city->name);
            const layout::tRect plate =
                layout::cityNamePlate(wholePixel(city->x), wholePixel(city->y), width, scope->assets.lineHeight());
            // A plate clear of the panel may be drawn before or after it, so its city is skipped.
            if (!panel.overlaps({float(plate.x), float(plate.y), float(plate.w), float(plate.h)})) continue;
            const std::string text = "text " + toUtf8(city->name) + " " +
                                     formatNumbers({city->x + layout::kCityNameDx, city->y + layout::kCityNameDy});
            const int label = drawn(text).first;
            // Needed beside the order check: a missing label gives -1, which is less than any `at`
            // and would pass there.
            EXPECT_GE(label, 0) << what << ": no label " << text;
            EXPECT_LT(label, at) << what << ": " << toUtf8(city->name) << " is drawn over the panel";
            // Order alone is not enough, since a later fill at alpha 0.9 would still let the name
            // through.
            EXPECT_EQ(alpha, 1.0f) << what << ": " << toUtf8(city->name) << " shows through the panel";
        }
    }
};

std::string rectLine(float x, float y, float w, float h) {
    std::ostringstream out;
    out << "rect " << formatNumbers({x, y, w, h});
    return out.str();
}

TEST_F(LegibilityTest, EveryChaptersBriefPanelAndPinnedPlotsCoverTheMapLabelsBeneath) {
    for (int n = 1; n <= layout::kChapterCount; ++n) {
        SCOPED_TRACE("chapter " + std::to_string(n));
        startChapter(n);
        game->showBrief(true);
        // Drops what was recorded on the way here, as an older copy of a line would be found
        // first.
        rec->clear();
        draw();
        const layout::tRect& brief = layout::kBrief;
        expectLabelsCovered({float(brief.x), float(brief.y), float(brief.w), float(brief.h)},
                            rectLine(brief.x, brief.y, brief.w, brief.h), "brief panel");
        game->enterState(tGame::NORMAL);
        pointer(0, 470);  // away from every plot
        frame();
        for (const auto& city : game->level->cities) {
            game->planning.pinnedCity = city;
            rec->clear();
            draw();
            // The plot's box depends on the city and time bar, so it is asked for anew for each
            // pin.
            const auto box = tPopulationPlot::placement(*game->level, game->planning.timebar, city.get());
            expectLabelsCovered({box.x, box.y, box.w, box.h}, rectLine(box.x, box.y, box.w, box.h),
                                "plot of " + toUtf8(city->name));
        }
        // Unpinned so that no plot of this chapter's city carries over into the next chapter's
        // brief.
        game->planning.pinnedCity = nullptr;
    }
}

}  // namespace
