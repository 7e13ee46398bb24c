// The kept plan is the history itself: random edits of every kind, on real chapters, leave and come
// back to the same log, the same undo and redo depth and the same targets met, and no file of the
// game's own is ever set aside.
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include "tests/support/GameFixture.h"
#include "model/tLevelLoader.h"
#include "sim/Plan.h"
#include "stream/Streams.h"

namespace {

namespace fs = std::filesystem;

// The history as text: each step of the log, then each step redo would put back, every event with
// its kind, cities, route type, exact time and which route it concerns (numbered as first seen).
std::string historyOf(const tGame& game) {
    std::ostringstream out;
    std::map<const tArrow*, int> routes;
    auto writeStep = [&](std::span<const tGameEventRef> step) {
        out << '[';
        for (const auto& e : step) {
            const int route = routes.emplace(e->arrow.get(), static_cast<int>(routes.size()) + 1).first->second;
            char time[32];
            std::snprintf(time, sizeof time, "%a", double(e->time));
            out << ' ' << static_cast<int>(e->eventType) << ':' << game.level->numberOf(e->arrow->from) << '>'
                << game.level->numberOf(e->arrow->toward) << '/' << static_cast<int>(e->arrow->arrowType) << '@' << time << '#' << route;
        }
        out << " ]";
    };
    for (std::size_t k = 0; k < game.sim.undoDepth(); ++k) writeStep(game.sim.step(k));
    out << " redo";
    const auto& undone = game.sim.undoneSteps();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) writeStep(*it);
    return out.str();
}

bool anySetAside(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().string().find(".bad") != std::string::npos) return true;
    return false;
}

class PlanHistoryTest : public GameTest {
public:
    std::map<int, tLevelRef> chapters;

    void enter(int chapter) {
        if (!chapters.count(chapter)) {
            ensureLoader();
            const tLevelLoad load =
                loadLevel((fs::path(VELDRANE_SOURCE_DIR) / "level" / ("level" + std::to_string(chapter) + ".lua")).string());
            ASSERT_TRUE(load.level) << load.error;
            chapters[chapter] = load.level;
        }
        game->levelSelector.currentLevel = chapter;
        game->startLevel(chapters[chapter]);
        game->level->id = chapter;
        toNormal();
    }
    // Leaves for the selection and comes back through the opening conversation; the history and
    // what the targets say must be as they were.
    void reenterAndCompare(int chapter) {
        const std::string before = historyOf(*game);
        const std::size_t undo = game->sim.undoDepth(), redo = game->sim.redoDepth();
        const bool met = game->sim.targetsMet();
        game->exitLevel();
        enter(chapter);
        ASSERT_EQ(historyOf(*game), before);
        ASSERT_EQ(game->sim.undoDepth(), undo);
        ASSERT_EQ(game->sim.redoDepth(), redo);
        ASSERT_EQ(game->sim.targetsMet(), met);
        ASSERT_EQ(game->planning.buttonSubmit->visible, met ? 1 : 0);
        ASSERT_TRUE(game->planNotice.empty());
        ASSERT_FALSE(anySetAside(scratch->base));
    }
};

TEST_F(PlanHistoryTest, RandomEditsComeBackAsTheSameHistory) {
    constexpr int kSequences = 1000;  // on each chapter
    const unsigned base = std::random_device{}();
    for (const int chapter : {1, 2, 7, 20}) {
        for (int n = 0; n < kSequences; ++n) {
            const unsigned seed = base + static_cast<unsigned>(chapter * kSequences + n);
            SCOPED_TRACE("chapter " + std::to_string(chapter) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
            enter(chapter);
            game->clearPlan();
            const auto& cities = game->level->cities;
            // A few cities only, so that edits meet routes on the same pairs often.
            const std::size_t used = std::min<std::size_t>(cities.size(), 3);
            const float times[] = {0.0f, 0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f};
            const int gestures = 4 + static_cast<int>(pick(20));
            for (int g = 0; g < gestures; ++g) {
                switch (pick(10)) {
                case 0:
                case 1: {  // a new route, perhaps over one on the same cities, either way, any type
                    const std::size_t from = pick(used), toward = (from + 1 + pick(used - 1)) % used;
                    createArrow(*game, cities[from], cities[toward], static_cast<tRouteType>(1 + pick(3)));
                    break;
                }
                case 2:
                    if (!game->sim.openRoutes().empty())
                        closeArrow(*game, game->sim.openRoutes()[pick(game->sim.openRoutes().size())]);
                    break;
                case 3:
                    if (!game->sim.openRoutes().empty())
                        removeArrow(*game, game->sim.openRoutes()[pick(game->sim.openRoutes().size())]);
                    break;
                case 4:  // reopen a route on the map, open or a ghost
                    if (!game->sim.allRoutes().empty()) openArrow(*game, game->sim.allRoutes()[pick(game->sim.allRoutes().size())]);
                    break;
                case 5:
                    undoEvent(*game);
                    break;
                case 6:
                    redoEvent(*game);
                    break;
                case 7:
                case 8:
                    setTime(*game, pick(4) == 0 ? static_cast<float>(pick(1000)) / 999.0f : times[pick(std::size(times))]);
                    break;
                default:
                    reenterAndCompare(chapter);
                    break;
                }
                if (HasFatalFailure()) return;
            }
            reenterAndCompare(chapter);
            if (HasFatalFailure()) return;
            game->exitLevel();
        }
    }
}

// The sequence a player lost a solved chapter to: the winning route, its reverse drawn over it at
// the same time, one Ctrl+Z, the reverse put back, the first route's ghost reopened, then leaving.
TEST_F(PlanHistoryTest, AReplacedRouteComesBackWithOneUndoAndItsReopenedGhostIsKept) {
    enter(2);
    const tCityRef first = game->level->city(1), second = game->level->city(2);
    createArrow(*game, second, first, tRouteType::OUR);  // the reference plan: solved
    ASSERT_TRUE(game->sim.targetsMet());
    createArrow(*game, first, second, tRouteType::OUR);
    EXPECT_FALSE(game->sim.targetsMet());
    in->pressKey(KEY_Z | KEY_CTRL);
    frame();
    EXPECT_TRUE(game->sim.targetsMet());
    ASSERT_EQ(game->sim.openRoutes().size(), 1u);
    EXPECT_EQ(game->sim.openRoutes()[0]->from, second);
    EXPECT_EQ(game->sim.endTime(*game->sim.allRoutes()[0]), 1.0f);  // no close mark left on the time bar
    EXPECT_EQ(game->sim.events().size(), 1u);
    in->pressKey(KEY_Y | KEY_CTRL);
    frame();
    const tArrowRef ghost = game->sim.allRoutes().back();
    ASSERT_EQ(ghost->from, second);
    openArrow(*game, ghost);
    EXPECT_EQ(game->sim.openRoutes(), (tList<const tArrow>{ghost}));
    reenterAndCompare(2);
}

}  // namespace

namespace {

// A history as long as a kept plan may be: a further edit is refused and said; what is kept plays
// back whole, and the same plan one action longer is refused as damaged.
TEST_F(PlanHistoryTest, TheLongestHistoryIsKeptWholeAndNoLonger) {
    enter(1);
    // Every kind of route on offer, so that each edit below is one the door lets through.
    game->level->arrowBOTH = game->level->arrowOTHER = true;
    const tCityRef a = game->level->city(1), b = game->level->city(2);
    for (std::size_t k = 0; k < kMostPlanSteps; ++k) {
        setTime(*game, static_cast<float>(k % 2));
        createArrow(*game, k % 4 < 2 ? a : b, k % 4 < 2 ? b : a, static_cast<tRouteType>(1 + static_cast<int>(k % 3)));
    }
    ASSERT_EQ(game->sim.undoDepth(), kMostPlanSteps);
    const std::string before = historyOf(*game);
    createArrow(*game, b, a, tRouteType::BOTH);
    frame();
    EXPECT_NE(game->hint.Text.find(u"不能再加"), tText::npos);
    ASSERT_EQ(historyOf(*game), before);
    // Every edit waiting to be redone: three lines each, the longest a plan the game writes can be.
    while (game->sim.canUndo()) undoEvent(*game);
    reenterAndCompare(1);

    game->plans.flush();
    const fs::path kept = scratch->root / tPlanStore::fileName(1);
    const std::optional<std::string> text = readStream(kept.string());
    ASSERT_TRUE(text);
    std::string error;
    const auto plan = parsePlan(*text, "kept", 2, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->actions.size(), kMostPlanActions);
    EXPECT_FALSE(parsePlan(*text + "undo\n", "kept", 2, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

}  // namespace
