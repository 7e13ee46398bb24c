// The contract every screen keeps: each frame it reads the input and the game (never changing the
// game), and asks for what should happen; the game carries the requests out, in order, at the end
// of the frame. Drawing reads the same and changes nothing.
#pragma once
#include "ui/Layout.h"
#include <string>
#include <vector>
#include "game/Settings.h"
#include "game/tPolledInput.h"
#include "model/Language.h"
#include "model/Text.h"
#include "platform/api/DrawLayer.h"
#include "sim/Plan.h"

struct tGame;

struct tRequest {
    enum class tKind {
        GO,             // to `state`; leaving and entering are the game's (discards, hint line)
        OPEN,           // to `state`, coming back to the state asked from with BACK
        BACK,           // to the state an OPEN came from
        EDIT,           // `action` through the plan's one door
        HINT_LINE,      // `text` on the hint line
        ASK_HINT,       // the chapter's next hint step
        SUBMIT,         // the plan for review, if every target holds
        REVIEW_DONE,    // the review has come back to the present: the closing conversation
        RETRY,          // the plan emptied and the chapter begun again
        PLAN_CHAPTER,   // the opening conversation is over: the kept plan back, the brief panel
        BRIEF,          // the brief panel, `full` or not
        START_CHAPTER,  // the chapter chosen in the selection
        LEAVE_CHAPTER,  // back to the selection
        EPILOGUE,       // the ending
        LANGUAGE,       // the game in `language`, kept as the player's choice
        VOLUME,         // the music `steps` louder (or softer, when negative)
        MUTE,           // the music muted or unmuted
        SETTINGS,       // `settings` in force from now on, and kept
        COPY_CODE,      // the plan's code to the clipboard, and on the hint line
        PICTURE,        // the plan's picture written to the player's pictures folder
        SOLUTION,       // the chosen chapter's solution `steps` played as the plan, or its code copied (`full`)
        PASTE_CODE,     // `code` read as a plan code and, when it is this chapter's, made the plan
        TEST_PLAY,      // the editor's chapter played as a player meets it, then back to the editor
        PUBLISH,        // the editor's chapter, with its won test play, published
        CANCEL_PUBLISH, // the publishing stopped at its next pause; nothing is published
        QUIT,
    };
    tKind kind = tKind::GO;
    int state = 0;
    PlanAction action{};
    tText text = {};
    tLanguage language = tLanguage::zh;
    int steps = 0;
    bool full = false;
    tSettings settings{};
    std::string code = {};
};

// What one frame asks for, in the order asked.
class tRequests {
public:
    void go(int state) { list_.push_back({.kind = tRequest::tKind::GO, .state = state}); }
    void open(int state) { list_.push_back({.kind = tRequest::tKind::OPEN, .state = state}); }
    void ask(tRequest::tKind kind) { list_.push_back({.kind = kind}); }
    void edit(const PlanAction& action) { list_.push_back({.kind = tRequest::tKind::EDIT, .action = action}); }
    void time(float t) { edit(PlanAction{.kind = PlanAction::TIME, .time = t}); }
    void hintLine(const tText& text) {
        list_.push_back({.kind = tRequest::tKind::HINT_LINE, .text = text});
        hinted_ = true;
    }
    void brief(bool full) { list_.push_back({.kind = tRequest::tKind::BRIEF, .full = full}); }
    void language(tLanguage language) { list_.push_back({.kind = tRequest::tKind::LANGUAGE, .language = language}); }
    void volume(int steps) { list_.push_back({.kind = tRequest::tKind::VOLUME, .steps = steps}); }
    void solution(int index, bool copy) { list_.push_back({.kind = tRequest::tKind::SOLUTION, .steps = index, .full = copy}); }
    void paste(std::string code) { list_.push_back({.kind = tRequest::tKind::PASTE_CODE, .code = std::move(code)}); }
    void settings(const tSettings& settings) { list_.push_back({.kind = tRequest::tKind::SETTINGS, .settings = settings}); }
    // Whether this frame has asked for a hint line already (a later, weaker one gives way).
    bool hinted() const { return hinted_; }
    const std::vector<tRequest>& list() const { return list_; }

private:
    std::vector<tRequest> list_;
    bool hinted_ = false;
};

class tScreen {
public:
    virtual ~tScreen() = default;
    virtual void update(tPolledInput& input, const tGame& game, tRequests& out) = 0;
    virtual void draw(tDrawLayer& g, const tGame& game) const = 0;
    // The game has just entered `state`, one of this screen's.
    virtual void enter(int /*state*/, const tGame& /*game*/) {}
    // The screen's words and lettered images in the assets' language.
    virtual void relabel() {}
    // Puts the screen's parts where the layout in use has them (the desktop's until told).
    virtual void useLayout(const layout::tLayout& /*chosen*/) {}
    // While true (a key being chosen for an action), the game's own keys on every screen give way.
    virtual bool takesEveryKey() const { return false; }
};
