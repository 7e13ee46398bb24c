// Title screen: begin and end buttons under the title text, the language control under them.
#include "game/tTitle.h"

#include <algorithm>
#include "game/tGame.h"
#include "ui/Layout.h"

const char16_t* languageName(tLanguage language) { return language == tLanguage::en ? u"English" : u"中文"; }

tTitle::tTitle(const tAssets& assets)
    : buttonBegin(std::make_shared<tButton>()), buttonEnd(std::make_shared<tButton>()), assets_(assets) {
    useLayout(layout::kDesktop);
}

void tTitle::useLayout(const layout::tLayout& chosen) {
    at = &chosen.titleScreen;
    for (tButton* button : {buttonBegin.get(), buttonEnd.get()}) button->scale = chosen.buttonScale;
    relabel();
    buttonBegin->x = at->begin.x;
    buttonBegin->y = at->begin.y;
    buttonEnd->x = at->end.x;
    buttonEnd->y = at->end.y;
    options.box = at->options;
}

void tTitle::relabel() {
    buttonBegin->setImage(assets_.images.begin);
    buttonEnd->setImage(assets_.images.end);
}

tTitle::tPressed tTitle::update(tPolledInput& input, const tKeyBindings& keys) {
    const int px = input.x(), py = input.y();
    buttonBegin->mouseover = buttonBegin->isIn(px, py);
    buttonEnd->mouseover = offersEnd && buttonEnd->isIn(px, py);
    languageHovered.reset();
    for (int k = 0; k < kLanguageCount; ++k) {
        const layout::tRect& box = at->language[k];
        if (box.contains(px, py))
            languageHovered = static_cast<tLanguage>(k);
    }
    if (actionHit(input, keys, tAction::LANGUAGE)) {
        languageChosen = assets_.language == tLanguage::zh ? tLanguage::en : tLanguage::zh;
        return tPressed::LANGUAGE;
    }
    // Held, not clicked: a button still down from the previous screen acts at once.
    if (!input.held(MOUSE_LEFT)) return tPressed::NONE;
    if (buttonBegin->mouseover) return tPressed::BEGIN;
    if (buttonEnd->mouseover) return tPressed::END;
    if (languageHovered && *languageHovered != assets_.language) {
        languageChosen = *languageHovered;
        return tPressed::LANGUAGE;
    }
    return tPressed::NONE;
}

void tTitle::draw(tDrawLayer& g) const {
    const tPalette& colors = assets_.colors();
    buttonBegin->draw(g);
    if (offersEnd) buttonEnd->draw(g);
    // The language control: the language in use bright, the other dim until the pointer is on it.
    g.setBlend(tBlend::LIGHT);
    for (int k = 0; k < kLanguageCount; ++k) {
        const tLanguage language = static_cast<tLanguage>(k);
        const layout::tRect& box = at->language[k];
        const tText name = languageName(language);
        const bool current = language == assets_.language;
        applyColor(g, current ? colors.accent : colors.text);
        g.setAlpha(current ? 1.0f : languageHovered == language ? 0.9f : 0.45f);
        const float width = static_cast<float>(g.textWidth(name));
        // Three pixels down in the desktop's box, 20 tall; centred in a taller one.
        const float top = static_cast<float>(box.y + 3 + std::max(0, (box.h - 20) / 2));
        g.drawText(name, static_cast<float>(box.x) + (static_cast<float>(box.w) - width) / 2.0f, top);
        if (current) g.drawLine(float(box.x + 8), float(box.y + box.h - 1), float(box.x + box.w - 8), float(box.y + box.h - 1), true);
    }
    applyColor(g, kImageAsMade);
    g.setAlpha(1.0f);
    g.beginStaticLayer();
    g.drawImage(assets_.images.titletext, float(at->text.x), float(at->text.y), 0);
    g.endStaticLayer();
}

void tTitle::update(tPolledInput& input, const tGame& game, tRequests& out) {
    tPressed pressed = update(input, game.settings.keys);
    if (pressed == tPressed::NONE && input.keyHit(KEY_ENTER)) pressed = tPressed::BEGIN;
    if (pressed == tPressed::NONE && (options.update(input) || actionHit(input, game.settings.keys, tAction::OPTIONS)))
        pressed = tPressed::OPTIONS;
    if (pressed == tPressed::NONE && game.offersEditor() && editor.update(input)) pressed = tPressed::EDITOR;
    // Keys the title leaves (Escape pressed on it or at the end of the splash) must not act in the
    // screen that follows, where Escape goes back.
    if (pressed != tPressed::NONE) input.flushKeys();
    if (pressed != tPressed::NONE) game.music.effect(tSound::BUTTON);
    switch (pressed) {
    case tPressed::BEGIN: out.go(tGame::SELECTLEVEL); break;
    case tPressed::END: out.ask(tRequest::tKind::QUIT); break;
    case tPressed::LANGUAGE: out.language(languageChosen); break;
    case tPressed::OPTIONS: out.open(tGame::OPTIONS); break;
    case tPressed::EDITOR: out.go(tGame::EDITOR); break;
    case tPressed::NONE: break;
    }
}

void tTitle::draw(tDrawLayer& g, const tGame& game) const {
    draw(g);
    options.draw(g, assets_.words(), assets_.colors());
    if (game.offersEditor()) editor.draw(g, assets_.words(), assets_.colors());
    // The title has no hint line but to say what became of saving.
    if (game.saveNoticeFrames > 0) game.hint.draw(g, game.assets.colors());
}
