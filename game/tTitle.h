// The title screen: title text, begin and end buttons, and the language control.
#pragma once
#include "game/KeyBindings.h"
#include <optional>
#include "game/OptionsScreen.h"
#include "game/Screen.h"
#include "game/tPolledInput.h"
#include "ui/Paint.h"
#include "ui/tButton.h"

struct tTitle final : tScreen {
    enum class tPressed { NONE, BEGIN, END, LANGUAGE, OPTIONS, EDITOR };

    tButtonRef buttonBegin;
    tButtonRef buttonEnd;
    tTextControl options{layout::kTitleOptions};
    // TRANSLATORS: the title's control that opens the chapter editor.
    tTextControl editor{layout::kTitleEditor, N_("制作章节")};
    // Off where ending leaves nothing behind to return to (a browser page): 结束 is neither drawn nor pressed.
    bool offersEnd = true;
    // The language under the pointer on the language control, if any.
    std::optional<tLanguage> languageHovered;
    // With LANGUAGE: the language the player chose (a click on its name, or L for the other one).
    tLanguage languageChosen = tLanguage::zh;

    explicit tTitle(const tAssets& assets);
    void useLayout(const layout::tLayout& chosen) override;
    const layout::tTitleLayout* at = &layout::kDesktop.titleScreen;
    float buttonScale = 1.0f;
    // The buttons' and title's images in the assets' language.
    void relabel() override;
    // What the player pressed this frame.
    tPressed update(tPolledInput& input, const tKeyBindings& keys = defaultKeyBindings());
    void draw(tDrawLayer& g) const;

    // The screen: Enter begins, O opens the options.
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;

private:
    const tAssets& assets_;
};

// Each language's name on the control, in its own words whatever the game's language.
const char16_t* languageName(tLanguage language);
