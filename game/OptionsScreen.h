// The options screen: the settings in one place, opened from the title and from the brief panel,
// going back to where it was opened from. Every choice takes effect at once and is kept.
#pragma once
#include <optional>
#include "game/Screen.h"
#include "game/TextControl.h"
#include "ui/Layout.h"
#include "ui/Paint.h"

struct tOptionsScreen final : tScreen {
    explicit tOptionsScreen(const tAssets& assets) : assets_(assets) {}

    // The rows, top to bottom; each row's value is changed by a click on it or by its key.
    enum class tRow { VOLUME_DOWN, VOLUME_UP, MUTE, LANGUAGE, BACK };
    // The row under the pointer, if any.
    std::optional<tRow> hovered;

    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;

private:
    const tAssets& assets_;
};
