// The options screen: the settings in one place, opened from the title and from the brief panel,
// going back to where it was opened from. Every choice takes effect at once and is kept. A second
// page lists the keyboard's actions and the keys bound to them. The pointer, or the keyboard alone
// (↑ ↓ choose a row, ← → change it, Enter acts), reaches every row.
#pragma once
#include <optional>
#include "game/KeyBindings.h"
#include "game/Screen.h"
#include "game/Settings.h"
#include "game/TextControl.h"
#include "ui/Layout.h"
#include "ui/Paint.h"

struct tOptionsScreen final : tScreen {
    explicit tOptionsScreen(const tAssets& assets) : assets_(assets) {}

    // The rows of the first page, top to bottom.
    enum class tRow {
        MUSIC, EFFECTS, MUTE, LANGUAGE, DISPLAY, SCALING, TEXT_SPEED, PALETTE, REDUCE_MOTION, KEYS, BACK,
    };
    static constexpr int kRowCount = static_cast<int>(tRow::BACK) + 1;
    // The keys page: a row per action, then the reset to the defaults and the way back.
    static constexpr int kKeysReset = kActionCount, kKeysBack = kActionCount + 1, kKeysRowCount = kActionCount + 2;

    // Where a row's control is: its value's box, and for the volumes the − and + boxes beside it.
    // Where the layout in use (`in`) has a row's boxes.
    static layout::tRect valueBox(tRow row, const layout::tLayout& in = layout::kDesktop);
    static layout::tRect lessBox(tRow row, const layout::tLayout& in = layout::kDesktop);
    static layout::tRect moreBox(tRow row, const layout::tLayout& in = layout::kDesktop);
    static layout::tRect keysRowBox(int row);

    void enter(int state, const tGame& game) override;
    void useLayout(const layout::tLayout& chosen) override { at = &chosen; }
    const layout::tLayout* at = &layout::kDesktop;
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;
    bool takesEveryKey() const override { return choosing.has_value(); }

    bool onKeysPage = false;
    // The row with the keyboard's focus, on the page shown.
    int focus = 0;
    // The row under the pointer, if any.
    std::optional<int> hovered;
    // The action waiting for its new key.
    std::optional<tAction> choosing;

private:
    void updateMain(tPolledInput& input, const tGame& game, tRequests& out);
    void updateKeys(tPolledInput& input, const tGame& game, tRequests& out);
    void drawMain(tDrawLayer& g, const tGame& game) const;
    void drawKeys(tDrawLayer& g, const tGame& game) const;
    const tAssets& assets_;
};
