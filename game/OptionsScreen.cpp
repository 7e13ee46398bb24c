// The options screen: volumes, mute, language, the window, scaling, text speed, palette, reduced
// motion, and the keys; the way back.
#include "game/OptionsScreen.h"

#include <algorithm>
#include "game/tGame.h"
#include "game/tTitle.h"
#include "ui/Layout.h"

namespace {

// The keys page in two columns of a label and its key's box.
constexpr int kKeysTop = 56, kKeysPitch = 28, kKeysPerColumn = (kActionCount + 1) / 2;
constexpr int kKeysColumnX = 30, kKeysColumnW = 305, kKeysBoxDx = 185, kKeysBoxW = 100;

using tRow = tOptionsScreen::tRow;

// A row's label corner (the top of its boxes).
layout::tPoint rowAt(int row, const layout::tOptionsLayout& at) {
    const int column = std::min(row / at.rowsPerColumn, 1);
    return {at.columnX[column], at.top + at.pitch * (row - column * at.rowsPerColumn)};
}
bool isVolume(tRow row) { return row == tRow::MUSIC || row == tRow::EFFECTS; }

// The next of `count` values after `value`, `steps` on (negative: back), round and round.
int cycled(int value, int count, int steps) { return ((value + steps) % count + count) % count; }

// The settings with one row changed by `steps` (+1 forward, -1 back); the language goes its own way.
tSettings changed(const tSettings& now, tRow row, int steps) {
    tSettings s = now;
    switch (row) {
    case tRow::MUSIC: s.volume = std::clamp(s.volume + steps, 0, tSettings::kMaxVolume); s.muted = false; break;
    case tRow::EFFECTS:
        s.effectsVolume = std::clamp(s.effectsVolume + steps, 0, tSettings::kMaxVolume);
        s.muted = false;
        break;
    case tRow::MUTE: s.muted = !s.muted; break;
    case tRow::DISPLAY: s.windowed = !s.windowed.value_or(false); break;
    case tRow::SCALING:
        s.scaling = static_cast<tScaling>(cycled(static_cast<int>(s.scaling), tSettings::kScalingCount, steps));
        break;
    case tRow::TEXT_SPEED:
        s.textSpeed = static_cast<tSettings::tTextSpeed>(cycled(static_cast<int>(s.textSpeed), tSettings::kTextSpeedCount, steps));
        break;
    case tRow::PALETTE: s.palette = cycled(s.palette, static_cast<int>(kPaletteCount), steps); break;
    case tRow::REDUCE_MOTION: s.reduceMotion = !s.reduceMotion; break;
    default: break;
    }
    return s;
}

tText onOff(bool on, const tCatalogue& words) {
    // TRANSLATORS: the two values of a row that is on or off.
    return on ? words.tr("开") : words.tr("关");
}

tText valueWords(tRow row, const tGame& game, const tCatalogue& words) {
    const tSettings& s = game.settings;
    switch (row) {
    case tRow::MUSIC: return numberText(s.volume) + u" / " + numberText(tSettings::kMaxVolume);
    case tRow::EFFECTS: return numberText(s.effectsVolume) + u" / " + numberText(tSettings::kMaxVolume);
    case tRow::MUTE: return onOff(s.muted, words);
    case tRow::LANGUAGE: return languageName(game.assets.language);
    // TRANSLATORS: the display row's values.
    case tRow::DISPLAY: return s.windowed.value_or(false) ? words.tr("窗口") : words.tr("全屏");
    case tRow::SCALING:
        switch (s.scaling) {
        // TRANSLATORS: the scaling row's values: chosen for the screen, whole factors only, smooth to fill.
        case tScaling::AUTO: return words.tr("自动");
        case tScaling::SHARP: return words.tr("清晰（整数倍）");
        case tScaling::SMOOTH: return words.tr("平滑铺满");
        }
        break;
    case tRow::TEXT_SPEED:
        switch (s.textSpeed) {
        // TRANSLATORS: the text speed row's values; the last shows each line whole at once.
        case tSettings::tTextSpeed::SLOW: return words.tr("慢");
        case tSettings::tTextSpeed::NORMAL: return words.tr("正常");
        case tSettings::tTextSpeed::FAST: return words.tr("快");
        case tSettings::tTextSpeed::WHOLE: return words.tr("整句出现");
        }
        break;
    case tRow::PALETTE:
        switch (static_cast<tPaletteId>(s.palette)) {
        // TRANSLATORS: the palette row's presets.
        case tPaletteId::STANDARD: return words.tr("标准");
        case tPaletteId::HIGH_CONTRAST: return words.tr("高对比");
        case tPaletteId::TRITAN: return words.tr("蓝黄色弱");
        default: break;
        }
        break;
    case tRow::REDUCE_MOTION: return onOff(s.reduceMotion, words);
    // TRANSLATORS: the row that opens the list of keys.
    case tRow::KEYS: return words.tr("设定按键");
    // TRANSLATORS: the way back from the options screen.
    case tRow::BACK: return words.tr("返回");
    }
    return {};
}

const char* kRowLabels[] = {
    // TRANSLATORS: the options screen's rows.
    N_("音乐音量"), N_("音效音量"), N_("静音"), N_("语言"), N_("显示"), N_("缩放"),
    N_("文字速度"), N_("配色"), N_("减少动效"), N_("按键"), nullptr,
};

// A framed box with its words centred, bright while it has the pointer or the focus.
void drawBox(tDrawLayer& g, const tPalette& colors, const layout::tRect& box, const tText& text, bool lit, bool accent) {
    applyColor(g, lit ? colors.accent : colors.text);
    g.setAlpha(lit ? 1.0f : 0.6f);
    drawFrame(g, static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w), static_cast<float>(box.h));
    applyColor(g, accent || lit ? colors.accent : colors.text);
    g.setAlpha(1.0f);
    drawCentredIn(g, text, box);
}

}  // namespace

layout::tRect tOptionsScreen::valueBox(tRow row, const layout::tLayout& in) {
    const layout::tOptionsLayout& at = in.optionsScreen;
    if (row == tRow::BACK) return at.back;
    const layout::tPoint p = rowAt(static_cast<int>(row), at);
    const int x = p.x + at.valueDx;
    if (isVolume(row)) return {x + at.stepW + 4, p.y, at.valueW - 2 * (at.stepW + 4), at.rowHeight};
    return {x, p.y, at.valueW, at.rowHeight};
}

layout::tRect tOptionsScreen::lessBox(tRow row, const layout::tLayout& in) {
    const layout::tOptionsLayout& at = in.optionsScreen;
    const layout::tPoint p = rowAt(static_cast<int>(row), at);
    return {p.x + at.valueDx, p.y, at.stepW, at.rowHeight};
}

layout::tRect tOptionsScreen::moreBox(tRow row, const layout::tLayout& in) {
    const layout::tOptionsLayout& at = in.optionsScreen;
    const layout::tPoint p = rowAt(static_cast<int>(row), at);
    return {p.x + at.valueDx + at.valueW - at.stepW, p.y, at.stepW, at.rowHeight};
}

layout::tRect tOptionsScreen::keysRowBox(int row) {
    const int below = kKeysTop + kKeysPitch * kKeysPerColumn + 10;
    if (row == kKeysReset) return {170, below, 130, 26};
    if (row == kKeysBack) return {340, below, 130, 26};
    const int column = row / kKeysPerColumn, line = row % kKeysPerColumn;
    return {kKeysColumnX + kKeysColumnW * column + kKeysBoxDx, kKeysTop + kKeysPitch * line, kKeysBoxW, 22};
}

void tOptionsScreen::enter(int /*state*/, const tGame& /*game*/) {
    onKeysPage = false;
    focus = 0;
    hovered.reset();
    choosing.reset();
}

void tOptionsScreen::update(tPolledInput& input, const tGame& game, tRequests& out) {
    if (onKeysPage) updateKeys(input, game, out);
    else updateMain(input, game, out);
}

void tOptionsScreen::updateMain(tPolledInput& input, const tGame& game, tRequests& out) {
    const tKeyBindings& keys = game.settings.keys;
    const int px = input.x(), py = input.y();
    hovered.reset();
    int clickSteps = 0;  // a click on − or + steps the volume; on a value, the value goes on
    for (int k = 0; k < kRowCount; ++k) {
        const tRow row = static_cast<tRow>(k);
        const bool onLess = isVolume(row) && lessBox(row, *at).contains(px, py);
        const bool onMore = isVolume(row) && moreBox(row, *at).contains(px, py);
        if (onLess || onMore || valueBox(row, *at).contains(px, py)) {
            hovered = k;
            clickSteps = onLess ? -1 : 1;
        }
    }
    if (actionHit(input, keys, tAction::SKIP) || actionHit(input, keys, tAction::OPTIONS)) {
        out.ask(tRequest::tKind::BACK);
        return;
    }
    focus = cycled(focus, kRowCount, input.keyHit(KEY_DOWN) - input.keyHit(KEY_UP));
    std::optional<int> acted;
    int steps = input.keyHit(KEY_RIGHT) - input.keyHit(KEY_LEFT);
    if (steps) acted = focus;
    if (input.keyHit(KEY_ENTER) + input.keyHit(KEY_SPACE)) acted = focus, steps = 1;
    if (actionHit(input, keys, tAction::LANGUAGE)) acted = static_cast<int>(tRow::LANGUAGE), steps = 1;
    if (input.hit(MOUSE_LEFT) && hovered) {
        acted = focus = *hovered;
        steps = clickSteps;
    }
    if (!acted || !steps) return;
    const tRow row = static_cast<tRow>(*acted);
    game.music.effect(tSound::BUTTON);
    switch (row) {
    case tRow::LANGUAGE: out.language(game.assets.language == tLanguage::zh ? tLanguage::en : tLanguage::zh); break;
    case tRow::KEYS:
        onKeysPage = true;
        focus = 0;
        break;
    case tRow::BACK: out.ask(tRequest::tKind::BACK); break;
    default: out.settings(changed(game.settings, row, steps)); break;
    }
}

void tOptionsScreen::updateKeys(tPolledInput& input, const tGame& game, tRequests& out) {
    const int px = input.x(), py = input.y();
    const tCatalogue& words = game.assets.words();
    // TRANSLATORS: the keys page's hint line, while a row is chosen and while its new key is awaited.
    out.hintLine(choosing ? words.tr("按下新的键；它原来的动作换用这个动作的旧键；Esc键取消")
                          : words.tr("点一行或按 Enter 换键；Esc键返回"));
    if (choosing) {
        // The next key pressed is the action's; Escape leaves it as it was.
        for (int key : input.takeKeys()) {
            if ((key & KEY_CODE_MASK) == KEY_ESCAPE) {
                choosing.reset();
                return;
            }
            const int bound = key & ~KEY_SHIFT;
            if (!bindableKey(bound)) continue;
            tSettings s = game.settings;
            s.keys.bind(*choosing, bound);
            out.settings(s);
            choosing.reset();
            return;
        }
        if (input.hit(MOUSE_LEFT) || input.hit(MOUSE_RIGHT)) choosing.reset();
        return;
    }
    hovered.reset();
    for (int k = 0; k < kKeysRowCount; ++k)
        if (keysRowBox(k).contains(px, py)) hovered = k;
    if (actionHit(input, game.settings.keys, tAction::SKIP)) {
        onKeysPage = false;
        focus = static_cast<int>(tRow::KEYS);
        return;
    }
    focus = cycled(focus, kKeysRowCount, input.keyHit(KEY_DOWN) - input.keyHit(KEY_UP));
    // ← → to the other column, on the same line.
    const int across = input.keyHit(KEY_RIGHT) - input.keyHit(KEY_LEFT);
    if (across && focus < kActionCount) focus = std::clamp(focus + across * kKeysPerColumn, 0, kActionCount - 1);
    std::optional<int> acted;
    if (input.keyHit(KEY_ENTER) + input.keyHit(KEY_SPACE)) acted = focus;
    if (input.hit(MOUSE_LEFT) && hovered) acted = focus = *hovered;
    if (!acted) return;
    game.music.effect(tSound::BUTTON);
    if (*acted == kKeysBack) {
        onKeysPage = false;
        focus = static_cast<int>(tRow::KEYS);
    } else if (*acted == kKeysReset) {
        tSettings s = game.settings;
        s.keys = defaultKeyBindings();
        out.settings(s);
    } else {
        choosing = static_cast<tAction>(*acted);
        input.flushKeys();  // the key that chose the row is not the new key
    }
}

void tOptionsScreen::draw(tDrawLayer& g, const tGame& game) const {
    g.setBlend(tBlend::LIGHT);
    if (onKeysPage) drawKeys(g, game);
    else drawMain(g, game);
    game.hint.draw(g, assets_.colors());
}

void tOptionsScreen::drawMain(tDrawLayer& g, const tGame& game) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    applyColor(g, colors.text);
    g.setAlpha(1.0f);
    // TRANSLATORS: the options screen's title.
    drawCentredIn(g, words.tr("选项"), {0, 26, at->optionsScreen.width, 24});
    for (int k = 0; k < kRowCount; ++k) {
        const tRow row = static_cast<tRow>(k);
        const bool lit = hovered == k || focus == k;
        if (kRowLabels[k]) {
            applyColor(g, lit ? colors.accent : colors.text);
            g.setAlpha(lit ? 1.0f : 0.85f);
            const layout::tPoint p = rowAt(k, at->optionsScreen);
            // On the line its boxes hold their words.
            g.drawText(words.tr(kRowLabels[k]), static_cast<float>(p.x),
                       static_cast<float>(p.y + 4 + std::max(0, (at->optionsScreen.rowHeight - 24) / 2)));
        }
        if (isVolume(row)) {
            drawBox(g, colors, lessBox(row, *at), u"−", false, false);
            drawBox(g, colors, moreBox(row, *at), u"+", false, false);
            const bool muted = game.settings.muted;
            applyColor(g, muted ? colors.warning : colors.accent);
            g.setAlpha(muted ? 0.7f : 1.0f);
            drawCentredIn(g, valueWords(row, game, words), valueBox(row, *at));
            if (lit) {
                applyColor(g, colors.accent);
                const layout::tRect b = valueBox(row, *at);
                drawFrame(g, static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w), static_cast<float>(b.h));
            }
        } else {
            drawBox(g, colors, valueBox(row, *at), valueWords(row, game, words), lit, row == tRow::LANGUAGE);
        }
    }
    // The palette's preview: each people's colour and mark, as the map draws them.
    const layout::tRect p = valueBox(tRow::PALETTE, *at);
    const float y = static_cast<float>(p.y + p.h / 2);
    const tPalette& shown = paletteOf(static_cast<tPaletteId>(game.settings.palette));
    for (int people : {1, 2}) {
        applyColor(g, peopleColor(shown, people));
        g.setAlpha(1.0f);
        drawPeopleMark(g, people, static_cast<float>(p.x + p.w + 20 * people), y, 6.0f);
    }
}

void tOptionsScreen::drawKeys(tDrawLayer& g, const tGame& game) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    applyColor(g, colors.text);
    g.setAlpha(1.0f);
    // TRANSLATORS: the keys page's title and what it says while a new key is awaited.
    drawCentredIn(g, words.tr("按键"), {0, 26, 640, 24});
    for (int k = 0; k < kKeysRowCount; ++k) {
        const bool lit = hovered == k || focus == k;
        const layout::tRect box = keysRowBox(k);
        if (k == kKeysReset) {
            drawBox(g, colors, box, words.tr("恢复默认"), lit, false);
        } else if (k == kKeysBack) {
            drawBox(g, colors, box, words.tr("返回"), lit, false);
        } else {
            const tAction action = static_cast<tAction>(k);
            applyColor(g, lit ? colors.accent : colors.text);
            g.setAlpha(lit ? 1.0f : 0.85f);
            g.drawText(actionWords(action, words), static_cast<float>(box.x - kKeysBoxDx), static_cast<float>(box.y + 3));
            const tText key = choosing == action ? words.tr("按下新的键…") : keyWords(game.settings.keys.of(action), words);
            drawBox(g, colors, box, key, lit || choosing == action, false);
        }
    }
}
