// The save queue: the newest text of each file is written, off the frame, and nothing asked for is
// lost to a flush or to the queue's end.
#include <gtest/gtest.h>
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
    for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.written) << outcome.name;
    EXPECT_TRUE(queue.takeOutcomes().empty());
}

TEST(SaveQueueTest, AWriteNoFolderTakesIsReportedAndTheQueueGoesOn) {
    const tPlayerFolders nowhere{{"/dev/null/veldrane"}};
    tSaveQueue queue(nowhere);
    queue.put("a.plan", "lost");
    queue.flush();
    const std::vector<tSaveQueue::tOutcome> outcomes = queue.takeOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].written);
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
