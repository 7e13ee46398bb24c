// The keyboard's actions and the keys bound to them: chosen on the options screen, kept in the
// settings and in recordings, so a replay presses what the run pressed.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include "game/tPolledInput.h"
#include "model/Catalogue.h"
#include "model/Text.h"

enum class tAction {
    CONTINUE,      // on with the conversation (Enter always too)
    SKIP,          // skip, cancel, back, the menu (Escape always too)
    READ_BACK,     // a conversation's line before
    HINT,
    UNDO,
    REDO,
    STEP_PRESENT,  // the time cursor a hundredth toward the present; with Shift a tenth
    STEP_PAST,
    MUTE,
    LOUDER,
    SOFTER,
    LANGUAGE,
    OPTIONS,
    // Playing without a pointer: on the route chosen with the keyboard's focus.
    NEXT_ROUTE,    // the next route of the city with the focus
    CLOSE_ROUTE,   // closed at the time cursor
    REMOVE_ROUTE,
    REOPEN_ROUTE,
    PIN,           // the city with the focus pinned or let go
    SUBMIT,
};
inline constexpr int kActionCount = static_cast<int>(tAction::SUBMIT) + 1;

struct tKeyBindings {
    // A key code with KEY_CTRL where the binding asks for it; never KEY_SHIFT, which steps by tenths.
    std::array<int, kActionCount> keys{};
    int of(tAction action) const { return keys[static_cast<std::size_t>(action)]; }
    // Binds `key` to `action`; an action that held it takes the action's old key, so no key ever
    // does two things and none is lost.
    void bind(tAction action, int key);
    bool operator==(const tKeyBindings&) const = default;
};
tKeyBindings defaultKeyBindings();

// Presses of the action's key since it was last asked, and of the keys that always do it too
// (Enter, Escape, the keypad's + and −, Ctrl+Shift+Z for redo, a gamepad's X, Y and Back for undo,
// redo and the hint).
int actionHit(tPolledInput& input, const tKeyBindings& keys, tAction action);

// The settings' and recordings' names ("undo"), and the action of a name.
std::string_view actionName(tAction action);
std::optional<tAction> actionNamed(std::string_view name);
// A key a player can bind: a letter, a digit, punctuation, Tab, Space, Escape, Enter, Backspace, the
// arrows, the keypad's + and −, each alone or with Ctrl.
bool bindableKey(int key);
// What the options screen says of an action and of a key ("撤销", "Ctrl+Z").
tText actionWords(tAction action, const tCatalogue& words);
tText keyWords(int key, const tCatalogue& words);
