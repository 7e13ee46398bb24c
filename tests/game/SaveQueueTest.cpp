// The save queue: the newest text of each file is written, off the frame, and nothing asked for is
// lost to a flush or to the queue's end.
#include <gtest/gtest.h>
#include <cerrno>
#include <fstream>
#include "game/SaveQueue.h"
#include "stream/Streams.h"
#include "tests/support/GameFixture.h"

namespace {

std::string readBack(const ScratchFolder& folder, const char* name) {
    return readStream((folder.root / name).string()).value_or("(none)");
}

TEST(SaveQueueTest, TheNewestTextOfEachFileIsWrittenAndEveryWriteSaysHowItWent) {
    ScratchFolder folder;
    const tPlayerFolders folders = folder.folders();
    tSaveQueue queue(folders);
    for (int k = 0; k < 200; ++k) queue.put("a.plan", "edit " + std::to_string(k));
    queue.put("b.plan", "other");
    queue.flush();
    EXPECT_EQ(readBack(folder, "a.plan"), "edit 199");
    EXPECT_EQ(readBack(folder, "b.plan"), "other");
    const std::vector<tSaveQueue::tOutcome> outcomes = queue.takeOutcomes();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_LE(outcomes.size(), 201u);  // coalesced where the disk was slower than the edits
    for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.write.written) << outcome.name;
    EXPECT_TRUE(queue.takeOutcomes().empty());
}

TEST(SaveQueueTest, AWriteNoFolderTakesIsReportedAndTheQueueGoesOn) {
    const tPlayerFolders nowhere{{"/dev/null/veldrane"}};
    tSaveQueue queue(nowhere);
    queue.put("a.plan", "lost");
    queue.flush();
    const std::vector<tSaveQueue::tOutcome> outcomes = queue.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].write.written);
    EXPECT_EQ(troubleOf(outcomes[0].write), tWriteTrouble::IN_THE_WAY);
}

TEST(SaveQueueTest, TheEndOfTheQueueWritesWhatIsStillWaiting) {
    ScratchFolder folder;
    const tPlayerFolders folders = folder.folders();
    {
        tSaveQueue queue(folders);
        queue.put("a.plan", "first");
        queue.put("a.plan", "last");
    }
    EXPECT_EQ(readBack(folder, "a.plan"), "last");
}

}  // namespace

namespace {

TEST(SaveQueueTest, AFailedWriteIsToldApartByItsCause) {
    const std::pair<int, tWriteTrouble> cases[] = {
        {ENOSPC, tWriteTrouble::DISK_FULL},    {EDQUOT, tWriteTrouble::DISK_FULL},
        {EACCES, tWriteTrouble::NOT_WRITABLE}, {EROFS, tWriteTrouble::NOT_WRITABLE},
        {EISDIR, tWriteTrouble::IN_THE_WAY},   {ENOTDIR, tWriteTrouble::IN_THE_WAY},
        {EIO, tWriteTrouble::OTHER},
    };
    for (const auto& [error, trouble] : cases)
        EXPECT_EQ(troubleOf(tUserWrite{.written = false, .path = "/p/chapter01.plan", .error = error}), trouble) << error;
    EXPECT_EQ(troubleOf(writeUserFile(tPlayerFolders{}, "a.plan", "x")), tWriteTrouble::NO_FOLDER);
}

// A plan save that fails is said on the hint line and on standard output, naming the file and why;
// once saving works again that is said too, and the plan on disk is the newest.
TEST_F(GameTest, APlanSaveThatFailsIsSaidAndSoIsItsRecovery) {
    const std::filesystem::path blocker = scratch->root / "blocked";
    std::ofstream(blocker) << "a file where the folder should be";
    game = std::make_unique<tGame>(scope->assets, scope->music, tPlayerFolders{{(blocker / "veldrane").string()}});
    game->chapterFolder = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string();
    game->init();
    startChapter(twoCities());
    toNormal();
    testing::internal::CaptureStdout();
    createArrow(*game, game->level->city(1), game->level->city(2), tRouteType::OUR);
    game->plans.flush();
    frame();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find((blocker / "veldrane/chapter01.plan").string() + " could not be saved"), std::string::npos) << out;
    EXPECT_EQ(game->hint.Text, u"无法保存方案：文件的位置被别的东西占着；保留着上次保存的，下次改动再试");

    std::filesystem::remove(blocker);
    testing::internal::CaptureStdout();
    setTime(*game, 0.5f);
    closeArrow(*game, game->sim.openRoutes()[0]);
    game->plans.flush();
    frame();
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("saving works again"), std::string::npos) << out;
    EXPECT_EQ(game->hint.Text, u"保存又正常了");
    EXPECT_NE(readStream((blocker / "veldrane/chapter01.plan").string()).value_or("").find("close #1"), std::string::npos);
}

}  // namespace

namespace {

// One game at a time keeps the player's files: a second hold of the same lock is refused while the
// first lasts; a second copy of the game then reads the files and writes none, and says so.
TEST(PlayerFoldersLock, ASecondCopyReadsButNeverWrites) {
    ScratchFolder folder;
    const std::string lock = (folder.root / "veldrane.lock").string();
    EXPECT_TRUE(holdLockFile(lock));
    EXPECT_FALSE(holdLockFile(lock));

    SharedScope scope;
    {
        tGame first(scope.assets, scope.music, folder.folders());
        first.init();
        first.levelSelector.passedLevel = 4;
        first.levelSelector.saveProgress(first.folders);
    }
    tGame second(scope.assets, scope.music, folder.folders());
    second.chapterFolder = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string();
    second.init();
    testing::internal::CaptureStdout();
    second.playWithoutSaving();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("another copy"), std::string::npos);
    EXPECT_EQ(second.levelSelector.passedLevel, 4);  // read
    second.changeVolume(-2);
    second.plans.begin(1, std::make_shared<tLevel>());
    second.plans.save(second.sim);
    second.plans.flush();
    EXPECT_FALSE(std::filesystem::exists(folder.root / kSettingsFile));
    EXPECT_FALSE(std::filesystem::exists(folder.root / tPlanStore::fileName(1)));
}

// What a save cut short left behind is cleared at the next start; nothing else is touched.
TEST(PlayerFoldersLock, LeftoverTemporariesAreRemovedAtStart) {
    ScratchFolder folder;
    for (const char* name : {"chapter03.plan.tmp.0123456789abcdef", "game.cfg.tmp.fedcba9876543210",
                             "editor.draft.tmp.00112233445566ff", "notes.txt.tmp.0123456789abcdef", "chapter03.plan"})
        std::ofstream(folder.root / name) << "x";
    SharedScope scope;
    tGame game(scope.assets, scope.music, folder.folders());
    game.init();
    EXPECT_FALSE(std::filesystem::exists(folder.root / "chapter03.plan.tmp.0123456789abcdef"));
    EXPECT_FALSE(std::filesystem::exists(folder.root / "game.cfg.tmp.fedcba9876543210"));
    EXPECT_FALSE(std::filesystem::exists(folder.root / "editor.draft.tmp.00112233445566ff"));
    EXPECT_TRUE(std::filesystem::exists(folder.root / "notes.txt.tmp.0123456789abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder.root / "chapter03.plan"));
}

}  // namespace

namespace {

// The game never keeps a plan it would refuse to read: a group of edits that would make the kept
// plan longer than a plan may be is taken back whole and refused, as a full history is.
TEST_F(GameTest, AnEditThatWouldMakeTheKeptPlanTooLongIsRefused) {
    startChapter(twoCities());
    toNormal();
    const tCityRef a = game->level->city(1), b = game->level->city(2);
    ASSERT_TRUE(game->edit(PlanAction{.kind = PlanAction::BEGIN}).done());
    for (int k = 0; k < int(kMostPlanActions) / 2 + 50; ++k) {
        setTime(*game, float(k % 97) / 97.0f);
        createArrow(*game, k % 2 ? a : b, k % 2 ? b : a, tRouteType::OUR);
    }
    EXPECT_EQ(game->edit(PlanAction{.kind = PlanAction::END}).refusal, tRefusal::HISTORY_FULL);
    EXPECT_TRUE(game->sim.events().empty());
    EXPECT_FALSE(game->sim.canRedo());
    frame();
    EXPECT_NE(game->hint.Text.find(u"不能再加"), tText::npos);
}

// A plan file's line that would drive a terminal reaches standard output escaped.
TEST_F(GameTest, AKeptPlansBadLineIsPrintedEscaped) {
    startChapter(twoCities());
    std::ofstream(scratch->root / tPlanStore::fileName(1)) << "\x1b]0;owned\x07\n";
    testing::internal::CaptureStdout();
    in->pressKey(KEY_ESCAPE);
    frame();  // the opening conversation skipped: the plan is read
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("cannot be used"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
}

}  // namespace
