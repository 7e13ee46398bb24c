// The settings file and the player's files: what is written reads back, a damaged file costs only what is
// damaged, and a folder that refuses a write passes it on.
#include <gtest/gtest.h>
#include "tests/support/PaletteLines.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include "tests/support/GameFixture.h"
#include "app/GameRun.h"
#include "app/Shell.h"
#include "game/Settings.h"
#include "model/BuiltInCatalogues.h"
#include "game/UserFiles.h"
#include "stream/Streams.h"
#include "headless/tRecordingMusic.h"

namespace {

TEST(SettingsTest, WhatIsWrittenReadsBack) {
    tSettings english;
    english.language = tLanguage::en;
    tSettings chinese{3, true, false, false, 4, tLanguage::zh, 0};
    // Every choice of the options screen, away from its default.
    tSettings chosen;
    chosen.windowed = true;
    chosen.scaling = tScaling::SMOOTH;
    chosen.textSpeed = tSettings::tTextSpeed::WHOLE;
    chosen.palette = 2;
    chosen.reduceMotion = true;
    chosen.keys.bind(tAction::UNDO, 'u');
    chosen.keys.bind(tAction::HINT, KEY_TAB);  // READ_BACK takes H
    tSettings fullScreen;
    fullScreen.windowed = false;
    for (const tSettings& settings : {tSettings{}, tSettings{0, true, true, false}, tSettings{10, false, true, true, 0, std::nullopt, 10},
                                      english, chinese, chosen, fullScreen}) {
        EXPECT_EQ(parseSettings(formatSettings(settings)), settings) << formatSettings(settings);
    }
    // Until the player chooses, no language is written: the environment's stays in force.
    EXPECT_EQ(formatSettings(tSettings{}).find("\nlanguage "), std::string::npos);
    // Nor a display until one is chosen: the command line's or full screen stays in force.
    EXPECT_EQ(formatSettings(tSettings{}).find("\ndisplay "), std::string::npos);
}

// The options' entries damaged: each falls back to its default alone; no key ever does two things.
TEST(SettingsTest, DamagedOptionsAreDefaultedOneByOne) {
    const tSettings defaults;
    const tSettings s = parseSettings(
        "display maybe\nscaling blurry\ntext-speed warp\npalette 9\npalette -1\nreduce-motion 2\n"
        "key-undo 99999\nkey-undo 8282\nkey-nothing 104\nkey-hint\nkey-redo 72\nvolume 4\n");
    EXPECT_EQ(s.windowed, std::nullopt);
    EXPECT_EQ(s.scaling, defaults.scaling);
    EXPECT_EQ(s.textSpeed, defaults.textSpeed);
    EXPECT_EQ(s.palette, 0);
    EXPECT_FALSE(s.reduceMotion);
    EXPECT_EQ(s.keys, defaults.keys) << "out of range, Shift held, an unknown action, no code, a capital";
    EXPECT_EQ(s.volume, 4);
    // A key bound twice over moves to its last action; the action it left takes the other's key.
    const tSettings swapped = parseSettings("key-hint 109\n");
    EXPECT_EQ(swapped.keys.of(tAction::HINT), KEY_M);
    EXPECT_EQ(swapped.keys.of(tAction::MUTE), KEY_H);
}

TEST(SettingsTest, OnlyALanguageOfOursIsTaken) {
    for (const char* text : {"language fr", "language en_GB", "language", "language en zh", "language EN"})
        EXPECT_EQ(parseSettings(text).language, std::nullopt) << text;
    EXPECT_EQ(parseSettings("language en\nvolume 2").language, tLanguage::en);
}

TEST(SettingsTest, ADamagedLineLeavesOnlyItsOwnSettingAtTheDefault) {
    const tSettings defaults;
    struct Case {
        const char* text;
        int volume;
        bool muted;
        int effects;
    };
    const int v = defaults.volume, e = defaults.effectsVolume;
    const Case cases[] = {
        {"", v, false, e},
        {"\x01\xff\xfe garbage \x7f\nvolume", v, false, e},
        {"volume 11\nmute 1", v, true, e},
        {"volume -1", v, false, e},
        {"volume 5x\nmute 1", v, true, e},
        {"volume 3\nmute yes", 3, false, e},
        {"volume 3 4\nmute 2", v, false, e},
        {"# volume 2\nvolume 4", 4, false, e},
        {"colour red\n  volume\t0  \r\nmute 1\r\n", 0, true, e},
        {"volume 99999999999999999999", v, false, e},
        // The effects' volume apart from the music's, damaged the same ways.
        {"effects 2\nvolume 9", 9, false, 2},
        {"effects 11\nvolume 3", 3, false, e},
        {"effects -1", v, false, e},
        {"effects 0x\nmute 1", v, true, e},
        {"effects 4 5", v, false, e},
        {"effects\t0\r\n", v, false, 0},
        {"effects 99999999999999999999\neffects 6", v, false, 6},
    };
    for (const Case& c : cases) {
        const tSettings settings = parseSettings(c.text);
        EXPECT_EQ(settings.volume, c.volume) << c.text;
        EXPECT_EQ(settings.muted, c.muted) << c.text;
        EXPECT_EQ(settings.effectsVolume, c.effects) << c.text;
        EXPECT_FALSE(settings.epilogueSeen) << c.text;
    }
}

TEST(UserFilesTest, TheNewestCopyIsReadAndAFolderThatRefusesPassesTheWriteOn) {
    ScratchFolder scratch;
    const tPlayerFolders f = scratch.folders();
    auto at = [&](const char* name) { return (scratch.root / name).string(); };
    EXPECT_FALSE(readUserFile(f, "settings.cfg"));

    ASSERT_TRUE(writeUserFile(f, "a.txt", withSavedMark(1, "first")));
    EXPECT_EQ(readUserFile(f, "a.txt")->text, "# saved 1\nfirst");
    EXPECT_EQ(readUserFile(f, "a.txt")->path, at("a.txt"));
    for (const auto& entry : std::filesystem::directory_iterator(scratch.root))
        EXPECT_EQ(entry.path().filename(), "a.txt") << "left behind";

    // The game's folder refuses (the file there has become a link, which the writer never replaces,
    // whoever runs the test): the write goes to the data folder, and that newer copy is read, by
    // what it says, even dated a day before the older one (a clock set back).
    std::filesystem::rename(at("a.txt"), at("a.first"));
    std::filesystem::create_symlink("a.first", at("a.txt"));
    ASSERT_TRUE(writeUserFile(f, "a.txt", withSavedMark(2, "second")));
    EXPECT_EQ(readStream(at("a.first")), "# saved 1\nfirst");
    const std::string second = (scratch.xdg / "veldrane/a.txt").string();
    std::filesystem::last_write_time(second, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    EXPECT_EQ(readUserFile(f, "a.txt")->text, "# saved 2\nsecond");
    EXPECT_EQ(readUserFile(f, "a.txt")->path, second);
    // Copies that say nothing of their age: the better folder's.
    std::filesystem::remove(at("a.txt"));
    std::ofstream(at("a.txt")) << "plain";
    std::ofstream(second) << "plain too";
    EXPECT_EQ(readUserFile(f, "a.txt")->text, "plain");
}

TEST(UserFilesTest, AFileSetAsideIsKeptButNeverReadAgainAndOlderCopiesStay) {
    ScratchFolder scratch;
    const tPlayerFolders f = scratch.folders();
    auto at = [&](const char* name) { return (scratch.root / name).string(); };
    ASSERT_TRUE(writeUserFile(f, "plan.txt", "damaged"));
    EXPECT_EQ(setAsideUserFile(readUserFile(f, "plan.txt")->path), at("plan.txt.bad"));
    EXPECT_FALSE(readUserFile(f, "plan.txt"));
    EXPECT_EQ(readUserFile(f, "plan.txt.bad")->text, "damaged");
    EXPECT_EQ(setAsideUserFile(at("plan.txt")), "");
    ASSERT_TRUE(writeUserFile(f, "plan.txt", "damaged again"));
    EXPECT_EQ(setAsideUserFile(at("plan.txt")), at("plan.txt.bad.2"));
    EXPECT_EQ(readUserFile(f, "plan.txt.bad")->text, "damaged");
    EXPECT_EQ(readUserFile(f, "plan.txt.bad.2")->text, "damaged again");
}

class SoundSettingsTest : public GameTest {};

TEST_F(SoundSettingsTest, VolumeStepsAndMuteReachThePlayerShowTheSignAndSurviveARestart) {
    scope->player.calls.clear();  // what the start handed the player
    game->changeVolume(-2);
    game->changeVolume(+5);  // held at the top
    game->toggleMute();
    // The effects keep their own level through every step of the music's.
    EXPECT_EQ(scope->player.calls, (std::vector<std::string>{"volume 0.5", "effects volume 0.7", "mute 0", "volume 1",
                                                     "effects volume 0.7", "mute 0", "volume 1", "effects volume 0.7",
                                                     "mute 1"}));
    EXPECT_EQ(game->volumeIndicator.framesLeft, tVolumeIndicator::kShowFrames);
    EXPECT_TRUE(game->volumeIndicator.muted);

    // A new run reads the file and hands the player the same levels, still muted.
    game->settings.effectsVolume = 3;
    game->saveSettings();
    ASSERT_FALSE(game->saveFailing[std::size_t(tGame::tSaved::SETTINGS)]);
    scope->player.calls.clear();
    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    EXPECT_EQ(next.settings, (tSettings{10, true, false, false, 0, std::nullopt, 3}));
    EXPECT_EQ(scope->player.calls, (std::vector<std::string>{"volume 1", "effects volume 0.3", "mute 1"}));

    // Changing the level while muted turns the music back on.
    next.changeVolume(-10);
    EXPECT_EQ(next.settings, (tSettings{0, false, false, false, 0, std::nullopt, 3}));
}

// A run started after the player muted the music: the player is muted before the opening's music.
TEST_F(SoundSettingsTest, AMutedPlayerHearsNothingFromTheFirstSecond) {
    game->toggleMute();
    struct Host : tShellHost {
        void waitForNextFrame() override {}
        void sleepMs(int) override {}
    } host;
    in->requestClose();  // the run ends at its first frame
    scope->player.calls.clear();
    tShell shell{*rec, *in, scope->assets, scope->music, host};
    tRunSettings run;
    run.folders = scratch->folders();
    runGame(shell, run);
    ASSERT_FALSE(scope->player.calls.empty());
    const auto mute = std::find(scope->player.calls.begin(), scope->player.calls.end(), "mute 1");
    const auto play = std::find_if(scope->player.calls.begin(), scope->player.calls.end(),
                                   [](const std::string& call) { return call.starts_with("play "); });
    ASSERT_NE(play, scope->player.calls.end());
    EXPECT_LT(mute, play) << ::testing::PrintToString(scope->player.calls);
}

TEST_F(SoundSettingsTest, TheSignShowsTheLevelThenFadesAndGoes) {
    tVolumeIndicator& sign = game->volumeIndicator;
    sign.show(3, 10, false);
    rec->clear();
    sign.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD));
    EXPECT_EQ(rec->count(colorLine(kColors.accent)), 3) << rec->dump();  // three lit bars of ten
    EXPECT_EQ(rec->withPrefix("text 音量 ").size(), 1u);
    for (int i = 0; i < tVolumeIndicator::kShowFrames - tVolumeIndicator::kFadeFrames / 2; ++i) sign.update();
    rec->clear();
    sign.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec->contains("alpha 0.5")) << rec->dump();  // half way through its fade
    sign.show(3, 10, true);
    rec->clear();
    sign.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD));
    EXPECT_EQ(rec->count(colorLine(kColors.accent)), 0);
    EXPECT_EQ(rec->withPrefix("text 静音 ").size(), 1u);
    for (int i = 0; i < tVolumeIndicator::kShowFrames; ++i) sign.update();
    rec->clear();
    sign.draw(*rec, tCatalogue{}, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec->log.empty());
}

// The caption, in either language, ends before the first bar, and the sign stays in its corner.
TEST_F(SoundSettingsTest, TheSignsCaptionClearsItsBars) {
    tVolumeIndicator& sign = game->volumeIndicator;
    for (tLanguage language : {tLanguage::zh, tLanguage::en})
        for (bool muted : {false, true}) {
            const tCatalogue words = loadCatalogue(language, "game");
            const tText caption = muted ? words.tr("静音") : words.tr("音量");
            sign.show(5, 10, muted);
            rec->clear();
            sign.draw(*rec, words, paletteOf(tPaletteId::STANDARD));
            const std::vector<std::string> text = rec->withPrefix("text " + toUtf8(caption) + " ");
            ASSERT_EQ(text.size(), 1u) << rec->dump();
            float textX = 0, textY = 0;
            ASSERT_EQ(std::sscanf(text[0].c_str() + 6 + toUtf8(caption).size(), "%f %f", &textX, &textY), 2);
            const float textEnd = textX + static_cast<float>(rec->textWidth(caption));
            int bars = 0;
            for (const std::string& line : rec->withPrefix("rect ")) {
                float x = 0, y = 0, w = 0, h = 0;
                ASSERT_EQ(std::sscanf(line.c_str(), "rect %f %f %f %f", &x, &y, &w, &h), 4);
                if (w > 10.0f) {  // the plate
                    EXPECT_LE(x + w, 614.0f) << line;
                    EXPECT_LE(x, textX) << line;
                    continue;
                }
                ++bars;
                EXPECT_GE(x, textEnd + 2.0f) << toUtf8(caption) << ": " << line;
                EXPECT_LE(x + w, 614.0f) << line;
            }
            EXPECT_EQ(bars, 10) << rec->dump();
        }
}

}  // namespace

namespace {

// The selection comes back to the chapter shown last, not the newest one, after a restart; a
// chapter no longer open (progress from elsewhere) is not chosen.
TEST_F(GameTest, TheSelectionComesBackToTheChapterShownLast) {
    game->levelSelector.setProgress(6);
    game->levelSelector.saveProgress(game->folders);
    game->levelSelector.currentLevel = 3;
    startChapter(twoCities(), 3);
    game->rememberChapter();
    tGame next(scope->assets, scope->music, scratch->folders());
    next.init();
    EXPECT_EQ(next.settings.chapter, 3);
    EXPECT_EQ(next.levelSelector.currentLevel, 3);

    next.settings.chapter = 9;  // beyond the progress
    next.saveSettings();
    ASSERT_FALSE(next.saveFailing[std::size_t(tGame::tSaved::SETTINGS)]);
    tGame later(scope->assets, scope->music, scratch->folders());
    later.init();
    EXPECT_NE(later.levelSelector.currentLevel, 9);
}

}  // namespace
