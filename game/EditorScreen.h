// The chapter editor: a chapter made on the map and in a few sections of fields, every change an
// edit of the draft's history (undo, redo), the lab's lint of it shown at once; test played as a
// player meets it, and published once the author has won it. The pointer, a finger or the keyboard
// alone (↑ ↓ a field, ← → change it, Enter act or write, Tab the next section) reach every field.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "game/DraftEdit.h"
#include "game/Screen.h"
#include "sim/Plan.h"
#include "ui/Layout.h"
#include "ui/MapView.h"
#include "ui/Paint.h"

struct tEditorScreen final : tScreen {
    explicit tEditorScreen(const tAssets& assets) : assets_(assets), map_(assets) {}

    enum class tSection { CITIES, FAMINES, TARGETS, PEOPLES, INTRO, OUTRO };
    static constexpr int kSectionCount = static_cast<int>(tSection::OUTRO) + 1;
    enum class tControl { UNDO, REDO, TEST_PLAY, PUBLISH, BACK };
    static constexpr int kControlCount = static_cast<int>(tControl::BACK) + 1;

    // What a field holds, which says how it answers: ← → (or a click on its ends, or the wheel)
    // step a number or a choice, Enter or a click flips a switch, acts, or starts writing.
    enum class tFieldKind { CHOICE, NUMBER, SWITCH, ACTION, TEXT, BAR, SHOWN };
    enum class tFieldId {
        CITY_CHOICE, CITY_ADD, CITY_DELETE, CITY_NAME_ZH, CITY_NAME_EN, CITY_OURS, CITY_THEIRS, CITY_X, CITY_Y,
        FAMINE_CHOICE, FAMINE_ADD, FAMINE_DELETE, FAMINE_CITY, FAMINE_RATE, FAMINE_START, FAMINE_STOP, FAMINE_BAR,
        TARGET_CHOICE, TARGET_ADD, TARGET_DELETE, TARGET_CITY, TARGET_PEOPLE, TARGET_ABOVE, TARGET_AMOUNT, TARGET_TEXT,
        CARRIES_OURS, CARRIES_THEIRS, CARRIES_BOTH, OUR_PRESET, THEIR_PRESET,
        OUR_AGGRESSION, OUR_MORTALITY, OUR_MIGRATION, THEIR_AGGRESSION, THEIR_MORTALITY, THEIR_MIGRATION,
        LINE_CHOICE, LINE_ADD, LINE_DELETE, LINE_SPEAKER, LINE_WORDS, TITLE,
    };
    struct tField {
        tFieldId id;
        tFieldKind kind;
        layout::tRect box;
        tText words;  // as drawn: its label and value
    };
    // The fields of the section shown, in the keyboard's order, for the draft as it stands.
    std::vector<tField> fields(const tGame& game) const;
    static layout::tRect tabBox(tSection section);
    static layout::tRect controlBox(tControl control);

    void enter(int state, const tGame& game) override;
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;
    void relabel() override { shownRevision_ = -1; }
    // While words are written, every key is theirs.
    bool takesEveryKey() const override { return writing.has_value(); }

    tDraftHistory history;
    tSection section = tSection::CITIES;
    // The entry of each list the fields show (from 0).
    int city = 0, famine = 0, target = 0, line = 0;
    // The keyboard's focus: a field of the section (from 0), then the controls after them.
    int focus = 0;
    // The words being written into a text field, until Enter keeps them or Escape drops them.
    std::optional<tText> writing;
    // A city held by the pointer, and where it would be let go.
    std::optional<int> dragging;
    int dragX = 0, dragY = 0;
    // Which edge of the famine the bar's drag moves (start or stop), while one is dragged.
    std::optional<tFieldId> barDrag;
    // The plan of the last test play, played again when the next begins; and the plan that won
    // the draft's revision `wonRevision`, the only one publishing accepts.
    Plan testPlan;
    std::optional<Plan> winningPlan;
    long wonRevision = -1;
    bool canPublish() const { return winningPlan.has_value() && wonRevision == history.revision(); }
    // The lint of the draft as it stands, and which of its problems is shown.
    std::vector<std::string> problems;
    int problemShown = 0;

    // The chapter as it would be played, in the game's language.
    tLevelRef level() const;

private:
    // Carries out an edit and says so on the hint line; a winning plan stops counting.
    void edit(const tDraftEdit& edit, const tGame& game, tRequests& out);
    // Said on the hint line for a while, over the screen's own words.
    void say(const tText& said, tRequests& out);
    void step(const tField& field, int steps, bool large, const tGame& game, tRequests& out);
    void act(const tField& field, const tGame& game, tRequests& out);
    void actControl(tControl control, const tGame& game, tRequests& out);
    void updateWriting(tPolledInput& input, const tGame& game, tRequests& out);
    void updateMap(tPolledInput& input, const tGame& game, tRequests& out);
    void keepWriting(const tGame& game, tRequests& out);
    void selectionsInRange();
    void refreshShown(const tGame& game);
    int fieldAt(const std::vector<tField>& shown, int px, int py) const;

    const tAssets& assets_;
    tMapView map_;
    // The draft as a chapter, with its lint, made again when the draft or the language changed.
    tLevelRef shown_;
    long shownRevision_ = -1;
    tLanguage shownLanguage_ = tLanguage::zh;
    std::optional<int> hoveredField_;
    std::optional<int> hoveredControl_;
    static constexpr int kNoteFrames = 240;
    tText note_;
    int noteFrames_ = 0;
};
