// Plans passed on as codes in the game: Ctrl+V makes a pasted code the plan as one undoable edit
// and says what it achieves, or which way the code is wrong; Ctrl+C and the 复制代码 controls copy
// the plan's code.
#include <filesystem>
#include <fstream>
#include "tests/support/GameFixture.h"
#include "game/PlanPicture.h"
#include "model/tLevelLoader.h"
#include "sim/ChapterFingerprint.h"
#include "sim/PlanCode.h"
#include "stream/Streams.h"

namespace {

namespace fs = std::filesystem;

struct tFakeClipboard final : tClipboard {
    std::string text;
    bool takes = true;
    bool setText(const std::string& utf8) override {
        if (takes) text = utf8;
        return takes;
    }
};

tLevelRef chapter(int n) {
    ensureLoader();
    const tLevelLoad load = loadLevel((fs::path(VELDRANE_SOURCE_DIR) / "level" / ("level" + std::to_string(n) + ".lua")).string());
    EXPECT_TRUE(load.level) << load.error;
    return load.level;
}

// The chapter's reference plan played alone, and its code for chapter `n` as given.
struct tReference {
    Simulation sim;
    std::string code;
};

void playReference(int n, const tLevelRef& level, tReference& out) {
    const std::string path = (fs::path(VELDRANE_SOURCE_DIR) / "level/solutions" / ("level" + std::to_string(n) + ".plan")).string();
    std::string error;
    const auto plan = parsePlan(readFileLimited(path, 1 << 20).bytes, path, static_cast<int>(level->cities.size()), error);
    ASSERT_TRUE(plan) << error;
    out.sim.start(level);
    ASSERT_TRUE(applyPlan(out.sim, *plan, error)) << error;
    out.code = planCode(planOfLog(out.sim), n, chapterFingerprint(*level));
}

class ShareTest : public GameTest {
public:
    tFakeClipboard clipboard;
    void enter(int n) {
        game->levelSelector.currentLevel = n;
        game->startLevel(chapter(n));
        game->level->id = n;
        game->clipboard = &clipboard;
        toNormal();
    }
    std::string note() const { return toUtf8(game->planning.editNote); }
};

TEST_F(ShareTest, APastedCodeBecomesThePlanAsOneUndoableEdit) {
    tReference reference;
    enter(20);
    playReference(20, game->level, reference);
    // Work of the player's own first, at a cursor of their own.
    ASSERT_TRUE(createArrow(*game, game->level->city(3), game->level->city(5), tRouteType::BOTH).done());
    setTime(*game, 0.3f);
    const std::string before = formatPlan(planOfLog(game->sim));
    const std::size_t steps = game->sim.undoDepth();

    in->paste("  " + reference.code + "\n");
    frame();
    EXPECT_EQ(formatPlan(planOfLog(game->sim)).find("create 3 5 3"), std::string::npos) << "the player's route is taken away";
    EXPECT_TRUE(game->sim.targetsMet());
    EXPECT_EQ(game->sim.undoDepth(), steps + 1);
    EXPECT_EQ(game->sim.time(), 0.3f);
    EXPECT_EQ(game->sim.routesThatAct(), reference.sim.routesThatAct());
    EXPECT_EQ(game->sim.allRoutes().size(), reference.sim.allRoutes().size());
    EXPECT_NE(note().find("载入了方案代码：目标 7/7，4 条路线 · 标准 4"), std::string::npos) << note();
    // The code of the plan now is the code pasted: the same routes, people and times.
    game->clipboard = &clipboard;
    in->pressKey(KEY_C | KEY_CTRL);
    frame();
    EXPECT_EQ(clipboard.text, reference.code);
    EXPECT_NE(toUtf8(game->hint.Text).find("方案代码已复制：" + reference.code), std::string::npos);

    in->pressKey(KEY_Z | KEY_CTRL);
    frame();
    EXPECT_EQ(formatPlan(planOfLog(game->sim)), before);
    EXPECT_EQ(game->sim.undoDepth(), steps);
    in->pressKey(KEY_Y | KEY_CTRL);
    frame();
    EXPECT_TRUE(game->sim.targetsMet());
}

TEST_F(ShareTest, ACodeThatIsNotThisChaptersIsRefusedSayingWhich) {
    tReference twenty, nineteen;
    enter(20);
    playReference(20, game->level, twenty);
    playReference(19, chapter(19), nineteen);
    // Chapter 20 as it was before one city's present people changed.
    const tLevelRef older = std::make_shared<tLevel>(*game->level);
    older->cities[0] = std::make_shared<tCity>(*older->cities[0]);
    older->cities[0]->present = std::make_shared<tPopulation>(*older->cities[0]->present);
    older->cities[0]->present->a *= 0.9f;
    std::string damaged = twenty.code;
    damaged[damaged.size() - 5] = damaged[damaged.size() - 5] == 'x' ? 'y' : 'x';
    const struct {
        std::string code;
        const char* says;
    } cases[] = {
        {damaged, "这不是完整的方案代码"},
        {twenty.code.substr(0, 20), "这不是完整的方案代码"},
        {"", "这不是完整的方案代码"},
        {nineteen.code, "这个方案代码是第 十九 章的"},
        {planCode(planOfLog(twenty.sim), 20, chapterFingerprint(*older)), "这一章改动之前的"},
    };
    ASSERT_TRUE(createArrow(*game, game->level->city(3), game->level->city(5), tRouteType::BOTH).done());
    const std::string before = formatPlan(planOfHistory(game->sim));
    for (const auto& c : cases) {
        in->paste(c.code);
        frame();
        EXPECT_NE(note().find(c.says), std::string::npos) << c.code << ": " << note();
        EXPECT_EQ(formatPlan(planOfHistory(game->sim)), before) << c.code;
    }
}

// The brief panel's control and the review's copy the code; the clipboard's refusal leaves the
// code on the hint line to copy by hand.
TEST_F(ShareTest, TheBriefPanelAndTheReviewOfferTheCode) {
    tReference reference;
    enter(19);
    playReference(19, game->level, reference);
    in->paste(reference.code);
    frame();
    in->pressKey(KEY_ESCAPE);
    frame();
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    clipboard.takes = false;
    in->setPointer(layout::kBriefCopyControl.x + 10.0f, layout::kBriefCopyControl.y + 10.0f);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::BRIEFPANEL);
    EXPECT_NE(toUtf8(game->hint.Text).find("方案代码（没能放进剪贴板）：" + reference.code), std::string::npos);

    clipboard.takes = true;
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    in->setPointer(layout::kReviewCopyControl.x + 10.0f, layout::kReviewCopyControl.y + 10.0f);
    in->click(MOUSE_LEFT);
    frame();
    EXPECT_EQ(game->state, tGame::REVIEW) << "the press copies, it does not skip the review";
    EXPECT_GT(game->sim.time(), 0.9f);
    // The review names the chapter played, though the submit moved the selection on.
    EXPECT_EQ(game->levelSelector.currentLevel, 20);
    EXPECT_EQ(clipboard.text, reference.code);
}

// A code the game starts with (the browser's page address) opens its chapter with its plan when
// the chapter is open; else the title says which chapter to pass first.
TEST_F(ShareTest, AStartingCodeOpensItsChapterWhenItIsOpen) {
    tReference reference;
    playReference(20, chapter(20), reference);
    game->levelSelector.setProgress(5);
    game->openSharedPlan(reference.code);
    EXPECT_NE(game->state, tGame::INTRO);
    EXPECT_NE(toUtf8(game->shareNotice).find("第 二十 章的：先通过第 五 章"), std::string::npos) << toUtf8(game->shareNotice);
    game->openSharedPlan(reference.code.substr(1));
    EXPECT_NE(toUtf8(game->shareNotice).find("不完整"), std::string::npos);

    game->levelSelector.setProgress(20);
    game->openSharedPlan(reference.code);
    ASSERT_EQ(game->state, tGame::INTRO);
    EXPECT_EQ(game->levelSelector.currentLevel, 20);
    in->pressKey(KEY_ESCAPE);
    frame();
    ASSERT_EQ(game->state, tGame::BRIEFPANEL);
    EXPECT_TRUE(game->sim.targetsMet());
    EXPECT_EQ(game->sim.undoDepth(), 1u);
    EXPECT_NE(toUtf8(game->hint.Text).find("载入了方案代码"), std::string::npos) << toUtf8(game->hint.Text);
}

// Frames drawn by the game's own screens, written down as file names only: what the review's
// 存动图 asks of the display.
struct tFakePictures final : tPictureWriter {
    tRecorder& layer;
    std::vector<std::string> written;
    std::vector<float> cursors;
    const Simulation* sim = nullptr;
    explicit tFakePictures(tRecorder& layer) : layer(layer) {}
    bool writeAnimation(const std::string& path, int frames, const std::function<int(tDrawLayer&, int)>& draw,
                        std::string&) override {
        for (int k = 0; k < frames; ++k) {
            EXPECT_GT(draw(layer, k), 0);
            cursors.push_back(sim->time());
        }
        written.push_back(path);
        std::ofstream(path) << "GIF89a";
        return true;
    }
};

TEST_F(ShareTest, TheReviewWritesThePlansPictureToThePicturesFolder) {
    tReference reference;
    enter(20);
    playReference(20, game->level, reference);
    tFakePictures pictures(*rec);
    pictures.sim = &game->sim;
    game->pictures = &pictures;
    game->picturesFolder = (scratch->base / "Pictures").string();
    in->paste(reference.code);
    frame();
    game->submit();
    ASSERT_EQ(game->state, tGame::REVIEW);
    frame();
    const float cursor = game->sim.time();
    for (int k = 0; k < 2; ++k) {
        in->setPointer(layout::kReviewPictureControl.x + 10.0f, layout::kReviewPictureControl.y + 10.0f);
        in->click(MOUSE_LEFT);
        frame();
    }
    ASSERT_EQ(pictures.written.size(), 2u);
    EXPECT_EQ(pictures.written[0], game->picturesFolder + "/veldrane-chapter20-1.gif");
    EXPECT_EQ(pictures.written[1], game->picturesFolder + "/veldrane-chapter20-2.gif");
    // The sweep runs from the present to the far past, and the review goes on where it was.
    ASSERT_EQ(pictures.cursors.size(), 2u * kPlanPictureFrames);
    EXPECT_EQ(pictures.cursors.front(), 0.0f);
    EXPECT_EQ(pictures.cursors[kPlanPictureFrames - 1], 1.0f);
    EXPECT_EQ(game->state, tGame::REVIEW);
    EXPECT_LT(game->sim.time(), cursor);
    EXPECT_GT(game->sim.time(), cursor - 0.02f);
    EXPECT_NE(toUtf8(game->hint.Text).find("动图已存到 " + pictures.written[1]), std::string::npos) << toUtf8(game->hint.Text);
}

// Recordings made before plans were shared replay without Ctrl+V or Ctrl+C doing anything.
TEST_F(ShareTest, OlderInputPastesNothing) {
    tReference reference;
    enter(20);
    playReference(20, game->level, reference);
    game->inputVersion = kFirstShareInput - 1;
    in->paste(reference.code);
    in->pressKey(KEY_C | KEY_CTRL);
    frame();
    EXPECT_TRUE(game->sim.events().empty());
    EXPECT_TRUE(clipboard.text.empty());
}

}  // namespace
