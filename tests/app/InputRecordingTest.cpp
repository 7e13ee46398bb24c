// Input recordings: what is written reads back frame for frame; damaged files are refused clearly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include "app/InputRecording.h"

namespace {

// Checks the recording format through scratch files: a round trip with the recorder, files damaged
// in one place, and files built to exceed the limits on frames, line length and size. Refusals are
// matched by a part of the error text, in which ":3:" is the line number. The helper writes only
// when given text, so without it the path comes back and the file is left alone. Names are fixed,
// and a second write under the same name replaces the first.
std::string scratchFile(const std::string& name, const std::string& text = "") {
    const std::string path = testing::TempDir() + name;
    if (!text.empty()) std::ofstream(path) << text;
    return path;
}

TEST(InputRecordingTest, FramesReadBackExactlyWithRepeatsFolded) {
    std::vector<tFrameInput> frames(3);
    frames[0].pointerX = 123.456789f;  // letterboxed pointers are not whole numbers
    frames[0].pointerY = 0.1f;
    frames[0].screen = tScreenShape::SMALL;  // held sideways
    frames[1] = frames[0];
    frames[2].leftDown = true;
    frames[2].leftPresses = 2;
    frames[2].rightPresses = 1;
    frames[2].wheel = -3;
    frames[2].keys = {KEY_ESCAPE, KEY_Z | KEY_CTRL};
    frames[2].closeRequested = true;
    frames[2].shiftDown = true;
    // A paste carries the clipboard's text, whatever bytes it holds.
    frames[2].pasted = std::string("V1.20.-_x\n\0 \xff\xe4\xb8\xad", 16);
    // Typed text too: an input method's words, in the same frame as a paste.
    frames[2].text = "北港 x";
    // The display's shape: a phone held upright at the end.
    frames[2].screen = tScreenShape::UPRIGHT;
    const std::string path = scratchFile("round.rec");
    tInputRecorder recorder;
    std::string error;
    // The settings that change what the run does travel with it.
    tRecordedSettings settings{true, tSettings::tTextSpeed::WHOLE, defaultKeyBindings()};
    settings.keys.bind(tAction::UNDO, 'u');
    ASSERT_TRUE(recorder.open(path, 7, tLanguage::en, settings, error)) << error;
    for (const auto& f : frames) recorder.add(f);
    ASSERT_TRUE(recorder.finish());

    const auto read = readInputRecording(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->version, kInputRecordingVersion);
    EXPECT_TRUE(read->snapsCursor());
    EXPECT_EQ(read->progress, 7);
    EXPECT_EQ(read->language, tLanguage::en);
    EXPECT_EQ(read->settings, settings);
    EXPECT_EQ(read->frames, frames);
    std::ifstream text(path);
    const std::string all((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\nr 1\n"), std::string::npos) << all;
}

TEST(InputRecordingTest, DamagedRecordingsAreRefusedWithTheirLine) {
    const std::string head = "veldrane-input 1\nprogress 1\n";
    // The head of a recording of `version` with the default settings, its settings on line 4.
    auto withSettings = [](int version) {
        std::string keys;
        for (int k = 0; k < kActionCount; ++k) keys += (k ? "," : "") + std::to_string(defaultKeyBindings().keys[std::size_t(k)]);
        return "veldrane-input " + std::to_string(version) + "\nprogress 1\nlanguage zh\nsettings 0 fast " + keys + "\n";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"cut short", head + "f 1 2 0 0 0 0 - 0\n", ":3: cut short"},
        {"another version", "veldrane-input 99\n", ":1: recording version 99"},
        {"not a recording", "hello\n", ":1: not a VELDRANE input recording"},
        {"bad frame", head + "f 1 2 7 0 0 0 - 0\nend\n", ":3: malformed frame line"},
        // Shift held came with version 3.
        {"shift before it was kept", "veldrane-input 2\nprogress 1\nlanguage zh\nf 1 2 4 0 0 0 - 0\nend\n",
         ":4: malformed frame line"},
        {"bad keys", head + "f 1 2 0 0 0 0 27,x 0\nend\n", ":3: malformed frame line"},
        // Counts no hand makes in a frame, which summed by a screen would overflow.
        {"presses past reason", head + "f 1 2 1 2147483647 0 0 - 0\nend\n", ":3: malformed frame line"},
        {"wheel past reason", head + "f 1 2 0 0 0 2147483647 - 0\nend\n", ":3: malformed frame line"},
        {"wheel past reason back", head + "f 1 2 0 0 0 -2147483647 - 0\nend\n", ":3: malformed frame line"},
        {"repeat first", head + "r 3\nend\n", ":3: a repeat before any frame"},
        {"after the end", head + "end\nf 1 2 0 0 0 0 - 0\n", ":4: text after the end line"},
        {"no language", "veldrane-input 2\nprogress 1\nend\n", ":3: expected \"language zh\" or \"language en\""},
        {"a language of none", "veldrane-input 2\nprogress 1\nlanguage fr\nend\n", ":3: expected"},
        {"a locale for a language", "veldrane-input 2\nprogress 1\nlanguage en_GB\nend\n", ":3: expected"},
        {"cut before the language", "veldrane-input 2\nprogress 1\n", ":3: cut short before its language line"},
        // The run's settings came with version 4, whole or not at all.
        {"no settings", "veldrane-input 4\nprogress 1\nlanguage zh\nend\n", ":4: expected \"settings\""},
        {"a speed of none", "veldrane-input 4\nprogress 1\nlanguage zh\nsettings 0 warp 32,27,9,104,4218,4217,91,93,109,61,45,108,111\nend\n",
         ":4: expected \"settings\""},
        {"a key short", "veldrane-input 4\nprogress 1\nlanguage zh\nsettings 1 fast 32,27,9,104,4218,4217,91,93,109,61,45,108\nend\n",
         ":4: expected \"settings\""},
        // Pastes came with version 5; each belongs to the frame line after it.
        {"a paste before pastes", withSettings(4) + "p 41\nf 1 2 0 0 0 0 4214 0\nend\n",
         ":5: unknown line"},
        {"a paste without its frame", withSettings(5) + "p 41\nend\n",
         ":6: a paste line not followed by its frame line"},
        {"a paste not in hex", withSettings(5) + "p 4g\nf 1 2 0 0 0 0 - 0\nend\n",
         ":5: malformed paste line"},
        // Typed text came with the editor's version, after its frame's paste line and before its frame line.
        {"typed text before the editor", withSettings(kFirstEditorInput - 1) + "t 41\nf 1 2 0 0 0 0 - 0\nend\n", ":5: unknown line"},
        {"typed text without its frame", withSettings(kFirstEditorInput) + "t 41\nend\n",
         ":6: a typed text line not followed by its frame line"},
        {"typed text before a paste", withSettings(kFirstEditorInput) + "t 41\np 41\nf 1 2 0 0 0 0 - 0\nend\n",
         ":6: a typed text line not followed by its frame line"},
        {"typed text past a frame's most", withSettings(kFirstEditorInput) + "t " + std::string(2 * (kMostTypedBytes + 1), 'a') +
                                               "\nf 1 2 0 0 0 0 - 0\nend\n",
         ":5: malformed typed text line"},
        // The display's shape came with its version, one shape at a time.
        {"a shape before shapes", withSettings(kFirstShapeInput - 1) + "f 1 2 16 0 0 0 - 0\nend\n", ":5: malformed frame line"},
        {"two shapes at once", withSettings(kFirstShapeInput) + "f 1 2 48 0 0 0 - 0\nend\n", ":5: malformed frame line"},
        {"a key no one can bind", "veldrane-input 4\nprogress 1\nlanguage zh\nsettings 0 fast 32,27,9,104,4218,4217,91,93,109,61,45,108,99999\nend\n",
         ":4: expected \"settings\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readInputRecording(scratchFile("bad.rec", c.text), error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(readInputRecording(scratchFile("none.rec") + ".missing", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // Recordings from before the language line were played in Chinese.
    const auto old = readInputRecording(scratchFile("old.rec", head + "f 1 2 0 0 0 0 - 0\nend\n"), error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->language, tLanguage::zh);
    // Nor did their runs' time cursor snap or step: replays of them do neither.
    EXPECT_FALSE(old->snapsCursor());
    const auto second = readInputRecording(scratchFile("v2.rec", "veldrane-input 2\nprogress 1\nlanguage en\nend\n"), error);
    ASSERT_TRUE(second) << error;
    EXPECT_FALSE(second->snapsCursor());
    // Runs from before the settings line were played with the defaults.
    EXPECT_EQ(second->settings, tRecordedSettings{});
}

// Recordings made to exhaust the replay: each is refused with a message, at once and without
// holding more than the file's limit, where they used to abort with bad_alloc or run for minutes.
TEST(InputRecordingTest, HostileRecordingsAreRefusedWithinTheLimits) {
    const std::string head = "veldrane-input 1\nprogress 1\n";
    const std::string frame = "f 1 2 0 0 0 0 - 0\n";
    const std::string fifo = testing::TempDir() + "pipe.rec";
    // A pipe left by an interrupted run would make mkfifo fail, because it does not replace an
    // existing name.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = scratchFile("huge.rec", head);
    // 1 << 30 is 1,073,741,824 bytes, sixteen times the 67,108,864 named in the expected message.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: a 1 GB line of zero bytes
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"three huge repeats", scratchFile("repeats.rec", head + frame + "r 100000000\nr 100000000\nr 100000000\nend\n"),
         ":4: more than 216000 frames"},
        {"repeats adding up", scratchFile("adding.rec", head + frame + "r 200000\nr 15999\nr 1\nend\n"),
         ":6: more than 216000 frames"},
        {"frames past the cap", scratchFile("frames.rec", head + frame + "r 215999\n" + frame + "end\n"),
         ":5: more than 216000 frames"},
        {"a long line", scratchFile("line.rec", head + frame + "f " + std::string(5000, '1') + "\nend\n"),
         ":4: a line longer than 4096 bytes"},
        {"a gigabyte", huge, "is larger than 67108864 bytes, not a recording"},
        {"a device", "/dev/zero", "/dev/zero: is not a regular file, not a recording"},
        {"a pipe", fifo, "is not a regular file, not a recording"},
        {"progress below", scratchFile("below.rec", "veldrane-input 1\nprogress -5\nend\n"),
         ":2: progress -5 is no chapter a run can start from (1 to 21)"},
        {"progress above", scratchFile("above.rec", "veldrane-input 1\nprogress 22\nend\n"), ":2: progress 22"},
        {"escapes quoted", scratchFile("escape.rec", head + "\x1b]0;x\x07\nend\n"), ":3: unknown line \"?]0;x?\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto started = std::chrono::steady_clock::now();
        std::string error;
        EXPECT_FALSE(readInputRecording(c.path, error));
        // The bound separates a refusal on sight from work that grows with the file size or the
        // repeat count.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The pipe and the huge file are removed by hand, since the temporary folder outlives the
    // test.
    std::remove(fifo.c_str());
    std::remove(huge.c_str());

    // At the limits themselves the recording is whole: an hour of frames, the last chapter passed.
    std::string error;
    // One frame and 215999 repeats make exactly 216000, and 21 is the highest progress accepted,
    // so this pins both limits from the accepted side.
    const auto full = readInputRecording(
        scratchFile("full.rec", "veldrane-input 1\nprogress 21\n" + frame + "r 215999\nend\n"), error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->frames.size(), 216000u);
    EXPECT_EQ(full->progress, 21);
}

// The second read is past the only frame. It must ask to close and must not repeat the earlier
// press, or the last click would be replayed again.
TEST(InputRecordingTest, AReplayPastItsEndAsksToClose) {
    tFrameInput only;
    only.leftDown = true;
    only.leftPresses = 1;
    tReplayInput replay({only});
    EXPECT_EQ(replay.readFrame(), only);
    const tFrameInput after = replay.readFrame();
    EXPECT_TRUE(after.closeRequested);
    EXPECT_EQ(after.leftPresses, 0);
}

}  // namespace
