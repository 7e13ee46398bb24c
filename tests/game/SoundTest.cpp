// The game's sound as the recording player logs it: which piece each chapter plays, and which effect
// each event plays, loaded once.
#include <gtest/gtest.h>
#include "tests/support/GameFixture.h"
#include "game/MusicDeck.h"
#include "headless/tRecordingMusic.h"

namespace {

TEST(MusicDeckTest, EachChapterPlaysItsPartsPieceAndTheEndingGoesOnFromTheLast) {
    const std::pair<int, const char*> cases[] = {
        {1, "music/1.ogg"},  {4, "music/1.ogg"},  {5, "music/2.ogg"},  {9, "music/2.ogg"},
        {10, "music/3.ogg"}, {15, "music/3.ogg"}, {16, "music/4.ogg"}, {19, "music/4.ogg"},
        {20, "music/5.ogg"}, {21, "music/5.ogg"}, {0, "music/1.ogg"},
    };
    for (const auto& [chapter, track] : cases) EXPECT_STREQ(tMusicDeck::chapterMusic(chapter), track) << chapter;
    EXPECT_STREQ(kEndingMusic, tMusicDeck::chapterMusic(20));  // no cut between the last chapter and the ending
    // Every piece differs from the title's and from its neighbours'.
    for (std::size_t i = 0; i < std::size(kChapterMusic); ++i) {
        EXPECT_STRNE(kChapterMusic[i].track, kTitleMusic);
        if (i) {
            EXPECT_STRNE(kChapterMusic[i].track, kChapterMusic[i - 1].track);
        }
    }
}

TEST(MusicDeckTest, AnEffectIsLoadedOnceAndOneThatCannotBeIsAskedForAgain) {
    tRecordingMusic player;
    tMusicDeck deck(&player);
    player.failing = "sound/hint.ogg";
    deck.effect(tSound::DRAW);
    deck.effect(tSound::DRAW);
    deck.effect(tSound::HINT);
    player.failing.clear();  // it has arrived (as in the browser, after the first picture)
    deck.effect(tSound::HINT);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"load sound/draw.ogg", "effect sound/draw.ogg",
                                                       "effect sound/draw.ogg", "load sound/hint.ogg",
                                                       "load sound/hint.ogg", "effect sound/hint.ogg"}));
    tMusicDeck silent;  // no player: nothing to do, nothing breaks
    silent.effect(tSound::BUTTON);
}

// A piece that is not there yet (the browser's music comes after the first picture) is tried again
// every second until it plays; one that plays is never opened again.
TEST(MusicDeckTest, APieceThatCannotBeOpenedIsTriedAgainEverySecond) {
    tRecordingMusic player;
    tMusicDeck deck(&player);
    player.failing = kTitleMusic;
    deck.play(kTitleMusic);
    auto plays = [&] { return player.withPrefix("play").size(); };
    for (int k = 0; k < 59; ++k) deck.frame();
    EXPECT_EQ(plays(), 1u);
    deck.frame();
    EXPECT_EQ(plays(), 2u);
    player.failing.clear();  // arrived
    for (int k = 0; k < 60; ++k) deck.frame();
    EXPECT_EQ(plays(), 3u);
    for (int k = 0; k < 300; ++k) deck.frame();
    EXPECT_EQ(plays(), 3u) << "a piece that plays was opened again";
    deck.stop();
    for (int k = 0; k < 120; ++k) deck.frame();
    EXPECT_EQ(plays(), 3u) << "a stopped deck plays again";
}

TEST(MusicDeckTest, WatchingPlaysWhatChangedAndNothingForTheFirstReading) {
    struct Step {
        int held, edges;
        std::vector<std::string> heard;
        bool rebaseFirst = false;
    };
    const Step steps[] = {
        {2, 0, {}},                        // the first reading sets the counts
        {2, 0, {}},                        // nothing changed
        {3, 0, {"effect sound/met.ogg"}},
        {1, 0, {"effect sound/lost.ogg"}},  // two lost at once: one sound
        {1, 1, {"effect sound/famine.ogg"}},
        {1, 3, {"effect sound/famine.ogg"}},  // a jump over a whole famine
        {2, 2, {"effect sound/met.ogg", "effect sound/famine.ogg"}},
        {0, 0, {}, true},                  // a new chapter's first reading
        {0, 1, {"effect sound/famine.ogg"}},
    };
    tRecordingMusic player;
    tMusicDeck deck(&player);
    for (const Step& step : steps) {
        if (step.rebaseFirst) deck.rebase();
        player.calls.clear();
        deck.watch(step.held, step.edges);
        EXPECT_EQ(player.withPrefix("effect "), step.heard) << step.held << " held, " << step.edges << " edges";
    }
}

class SoundTest : public GameTest {
public:
    std::vector<std::string> heard() {
        std::vector<std::string> effects = scope->player.withPrefix("effect ");
        scope->player.calls.clear();
        return effects;
    }
    // A click on the button, as the player makes it.
    void press(const tButtonRef& button) {
        pointer(float(button->x + 4), float(button->y + 4));
        in->press(MOUSE_LEFT);
        frame();
        in->release(MOUSE_LEFT);
    }
};

TEST_F(SoundTest, EveryEditPlaysItsEffectAndTheTargetsTheirsAsTheyChange) {
    startFixtureChapter();
    toNormal();
    heard();
    tLevel& level = *game->level;
    createArrow(*game, level.city(2), level.city(1), tRouteType::OUR);  // meets the chapter's one target
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/draw.ogg", "effect sound/met.ogg"}));
    const tArrowRef route = game->sim.openRoutes().front();
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { undoEvent(*game); }, {"effect sound/undo.ogg", "effect sound/lost.ogg"}},
        {[&] { undoEvent(*game); }, {}},  // nothing left to undo
        {[&] { redoEvent(*game); }, {"effect sound/redo.ogg", "effect sound/met.ogg"}},
        {[&] { redoEvent(*game); }, {}},
        {[&] { closeArrow(*game, route); }, {"effect sound/close.ogg", "effect sound/lost.ogg"}},  // at the present
        {[&] { closeArrow(*game, route); }, {}},  // no longer on the map at the cursor
        {[&] { openArrow(*game, route); }, {"effect sound/reopen.ogg", "effect sound/met.ogg"}},
        {[&] { removeArrow(*game, route); }, {"effect sound/remove.ogg", "effect sound/lost.ogg"}},
        {[&] { createArrow(*game, level.city(1), level.city(2), tRouteType::OUR); }, {"effect sound/draw.ogg"}},
    };
    int i = 0;
    for (const auto& [act, effects] : cases) {
        act();
        EXPECT_EQ(heard(), effects) << "step " << i++;
    }
    // Each effect was loaded once however often it played.
    for (const tSoundFile& file : kSoundFiles) {
        const auto loads = std::count(scope->player.calls.begin(), scope->player.calls.end(), std::string("load ") + file.path);
        EXPECT_LE(loads, 1) << file.path;
    }
}

TEST_F(SoundTest, TheCursorCrossingAFamineEdgeIsHeardAndAChapterStartIsSilent) {
    startFixtureChapter();
    game->level->famines.push_back(std::make_shared<tFamine>(tFamine{0.2f, 0.4f, 0.9f, 1}));
    game->startPlan();
    toNormal();
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/button.ogg"}));  // the brief panel's continue
    const std::pair<float, bool> moves[] = {{0.1f, false}, {0.3f, true}, {0.35f, false}, {0.5f, true},
                                            {0.1f, true}, {0.6f, true}, {0.0f, true}};
    for (const auto& [time, crosses] : moves) {
        setTime(*game, time);
        EXPECT_EQ(heard(), crosses ? std::vector<std::string>{"effect sound/famine.ogg"} : std::vector<std::string>{})
            << "to " << time;
    }
    // A retry from a plan with a route and the cursor in the famine: the empty plan's first reading,
    // cursor back at the present, is silent.
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    setTime(*game, 0.3f);
    ASSERT_EQ(heard().back(), "effect sound/famine.ogg");
    game->reset();
    EXPECT_EQ(heard(), std::vector<std::string>{});
}

TEST_F(SoundTest, ButtonsPeoplesHintsAndTheReviewEachHaveTheirSound) {
    startFixtureChapter();
    toNormal();
    heard();
    press(game->planning.buttonArrowOur);
    press(game->planning.buttonArrowBoth);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/people.ogg", "effect sound/people.ogg"}));
    game->askHint();
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/hint.ogg"}));
    // A submission the plan no longer carries is refused, and says so.
    game->planning.buttonSubmit->setVisible(1);
    press(game->planning.buttonSubmit);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/failed.ogg"}));
    ASSERT_NE(game->state, tGame::REVIEW);
    createArrow(*game, game->level->city(2), game->level->city(1), tRouteType::OUR);
    heard();
    press(game->planning.buttonSubmit);
    ASSERT_EQ(game->state, tGame::REVIEW);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/button.ogg"}));
    pressEscape();  // to the present, then the hold
    for (int i = 0; i < 60 && game->state == tGame::REVIEW; ++i) frame();
    ASSERT_EQ(game->state, tGame::OUTRO);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/passed.ogg"}));
    // The title's buttons, by key as by pointer.
    game->state = tGame::TITLEMENU;
    in->pressKey(KEY_ENTER);
    frame();
    EXPECT_EQ(game->state, tGame::SELECTLEVEL);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/button.ogg"}));
    pressEscape();  // the selection's way back
    EXPECT_EQ(game->state, tGame::TITLEMENU);
    EXPECT_EQ(heard(), (std::vector<std::string>{"effect sound/button.ogg"}));
}

}  // namespace
