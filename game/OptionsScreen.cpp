// The options screen: music volume and mute, the language, and the way back.
#include "game/OptionsScreen.h"

#include "game/tGame.h"
#include "game/tTitle.h"
#include "ui/Layout.h"

namespace {

struct tPlace {
    tOptionsScreen::tRow row;
    layout::tRect box;
};
constexpr tPlace kPlaces[] = {
    {tOptionsScreen::tRow::VOLUME_DOWN, {350, 150, 30, 24}},
    {tOptionsScreen::tRow::VOLUME_UP, {470, 150, 30, 24}},
    {tOptionsScreen::tRow::MUTE, {350, 190, 150, 24}},
    {tOptionsScreen::tRow::LANGUAGE, {350, 230, 150, 24}},
    {tOptionsScreen::tRow::BACK, {270, 300, 100, 28}},
};
constexpr float kLabelX = 160.0f;

}  // namespace

void tOptionsScreen::update(tPolledInput& input, const tGame& game, tRequests& out) {
    hovered.reset();
    for (const tPlace& place : kPlaces)
        if (place.box.contains(input.x(), input.y())) hovered = place.row;
    std::optional<tRow> chosen;
    if (input.keyHit(KEY_ESCAPE) || input.keyHit(KEY_O)) chosen = tRow::BACK;
    else if (input.keyHit(KEY_L)) chosen = tRow::LANGUAGE;
    else if (input.hit(MOUSE_LEFT) && hovered) chosen = hovered;
    if (!chosen) return;
    switch (*chosen) {
    case tRow::VOLUME_DOWN: out.volume(-1); break;
    case tRow::VOLUME_UP: out.volume(1); break;
    case tRow::MUTE: out.ask(tRequest::tKind::MUTE); break;
    case tRow::LANGUAGE:
        out.language(game.assets.language == tLanguage::zh ? tLanguage::en : tLanguage::zh);
        break;
    case tRow::BACK: out.ask(tRequest::tKind::BACK); break;
    }
}

void tOptionsScreen::draw(tDrawLayer& g, const tGame& game) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.text);
    g.setAlpha(1.0f);
    // TRANSLATORS: the options screen's title.
    drawCentredIn(g, words.tr("选项"), {0, 90, 640, 24});
    g.setAlpha(0.85f);
    // TRANSLATORS: the options screen's rows.
    g.drawText(words.tr("音乐音量"), kLabelX, 154.0f);
    g.drawText(words.tr("静音"), kLabelX, 194.0f);
    g.drawText(words.tr("语言"), kLabelX, 234.0f);
    auto boxed = [&](tRow row, const tText& text, bool bright) {
        for (const tPlace& place : kPlaces) {
            if (place.row != row) continue;
            applyColor(g, bright ? colors.accent : colors.text);
            g.setAlpha(hovered == row ? 1.0f : 0.6f);
            drawFrame(g, static_cast<float>(place.box.x), static_cast<float>(place.box.y),
                      static_cast<float>(place.box.w), static_cast<float>(place.box.h));
            drawCentredIn(g, text, place.box);
        }
    };
    boxed(tRow::VOLUME_DOWN, u"-", false);
    boxed(tRow::VOLUME_UP, u"+", false);
    applyColor(g, colors.accent);
    g.setAlpha(1.0f);
    drawCentredIn(g, numberText(game.settings.volume) + u" / " + numberText(tSettings::kMaxVolume),
                {380, 150, 90, 24});
    // TRANSLATORS: the mute row's two values.
    boxed(tRow::MUTE, game.settings.muted ? words.tr("开") : words.tr("关"), game.settings.muted);
    boxed(tRow::LANGUAGE, languageName(game.assets.language), true);
    // TRANSLATORS: the way back from the options screen.
    boxed(tRow::BACK, words.tr("返回"), false);
    game.hint.draw(g, game.assets.colors());
}
