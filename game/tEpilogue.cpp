// The epilogue: closing lines under the student's portrait, then the credits rolling up the screen.
#include "game/tEpilogue.h"

#include "game/tGame.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include "ui/LineBreak.h"
#include "ui/Paint.h"

namespace {

constexpr float kPortraitY = 70.0f;
constexpr float kLinesY = 240.0f;
constexpr float kLinesGap = 24.0f;

}  // namespace

const std::vector<tCreditLine>& creditsPage() {
    // For players: who made what, by name and licence. Paths, build steps and whole licence texts
    // are in CREDITS.md and the package's copyright file.
    static const std::vector<tCreditLine> page = {
        {N_("制作"), true},
        {N_("灯织工作室（Lantern Loom Studio）：程序、故事与章节、图像、音乐"), false},
        {N_("游戏以 MIT（Expat）许可发布"), false},
        {nullptr, false},
        {N_("音乐"), true},
        {N_("《灯下》（Lamplight）与《页边》（Marginalia），灯织工作室作曲"), false},
        {N_("音色：FluidR3 GM 音色库，Frank Wen、Toby Smithe，MIT 许可"), false},
        {nullptr, false},
        {N_("图像"), true},
        {N_("全部图像由灯织工作室用程序绘制，MIT 许可"), false},
        {N_("按钮与标题上的字样取自 Noto Serif CJK SC，Adobe 与 Google，SIL 开放字体许可 1.1"), false},
        {N_("英文标题字样取自 EB Garamond，Georg Duffner，SIL 开放字体许可 1.1"), false},
        {nullptr, false},
        {N_("字体"), true},
        {N_("文泉驿点阵宋体（WenQuanYi Bitmap Song），GNU GPL 第二版，附字体嵌入例外"), false},
        {nullptr, false},
        {N_("完整的许可文本见游戏所附的 CREDITS.md 与版权文件。"), false},
        {N_("谢谢你读完这篇论文。"), false},
    };
    return page;
}

std::vector<tText> wrapText(const tFont& font, const tText& text, float width) {
    // The one line breaker, told a line one advance narrower: it lets a line run up to one advance
    // past its width, and these lines must fit.
    float widest = 0.0f;
    for (char16_t c : text)
        if (const std::optional<float> step = font.advance(c)) widest = std::max(widest, *step);
    const std::vector<std::size_t> starts = wrapLineStarts(text, font, width - widest);
    std::vector<tText> lines;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        tText line = text.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : text.size()) - starts[k]);
        while (!line.empty() && line.back() == u' ') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

const std::vector<const char*>& tEpilogue::closingLines() {
    static const std::vector<const char*> lines = {
        N_("答辩结束了。委员会没有再多问。"),
        N_("岑老师的评语只有一行：“档案怎么说，你都听见了。”"),
        N_("论文的题目改了：不叫《夏族源流考》，叫《谁是外族》。"),
        N_("档案室的灯还亮着。明天，还有别人的过去要读。"),
    };
    return lines;
}

void tEpilogue::start(const tFont* font, const tCatalogue& words) {
    phase = LINES;
    frame = 0;
    roll = 0.0f;
    lines.clear();
    for (const char* line : closingLines()) lines.push_back(words.tr(line));
    credits.clear();
    for (const tCreditLine& line : creditsPage()) {
        const tText text = line.text ? words.tr(line.text) : tText();
        if (font)
            for (const tText& piece : wrapText(*font, text, kCreditsWidth)) credits.push_back({piece, line.heading});
        else
            credits.push_back({text, line.heading});
    }
}

void tEpilogue::update(bool pressed) {
    ++frame;
    if (phase == LINES) {
        const int linesEnd = kLineEvery * int(lines.size()) + kLinesHold;
        if (pressed || frame >= linesEnd) {
            phase = CREDITS;
            frame = 0;
        }
    } else if (phase == CREDITS) {
        roll += kRollSpeed;
        // Done once the last line has left the top of the screen.
        if (kCreditsBottom + kCreditsLine * float(credits.size()) - roll < 0.0f) phase = DONE;
    }
}

void tEpilogue::draw(tDrawLayer& g, const tPalette& colors) const {
    g.setBlend(tBlend::LIGHT);
    if (phase == LINES) {
        // The last chapter's picture: the student alone, tinted as in her defence.
        const float fade = std::min(1.0f, float(frame) / 60.0f);
        applyColor(g, colors.speaker);
        g.setAlpha(fade);
        if (const tImageRef& portrait = portrait_)
            g.drawImage(portrait, float(320 - portrait->width / 2), kPortraitY, 0);
        applyColor(g, colors.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float shown = float(frame - kLineEvery * int(i)) / 40.0f;
            if (shown <= 0.0f) break;
            g.setAlpha(std::min(1.0f, shown));
            const float width = float(g.textWidth(lines[i]));
            g.drawText(lines[i], 320.0f - width / 2.0f, kLinesY + kLinesGap * float(i));
        }
        return;
    }
    if (phase != CREDITS) return;
    const float left = 320.0f - kCreditsWidth / 2.0f;
    const float lineHeight = g.getFont() ? float(g.getFont()->lineHeight) : kCreditsLine;
    for (std::size_t i = 0; i < credits.size(); ++i) {
        const float y = kCreditsBottom + kCreditsLine * float(i) - roll;
        // A line shows once it has risen whole above the bottom, fading in over one line's rise.
        const float risen = kCreditsBottom - lineHeight - y;
        if (y < -kCreditsLine || risen < 0.0f) continue;
        applyColor(g, credits[i].heading ? colors.accent : colors.text);
        g.setAlpha((credits[i].heading ? 1.0f : 0.85f) * std::min(1.0f, risen / kCreditsLine));
        g.drawText(credits[i].text, left, y);
    }
}

void tEpilogue::update(tPolledInput& input, const tGame& game, tRequests& out) {
    const tKeyBindings& keys = game.settings.keys;
    if (actionHit(input, keys, tAction::SKIP)) skip();
    else update(input.hit(MOUSE_LEFT) + actionHit(input, keys, tAction::CONTINUE) > 0);
    if (finished()) out.ask(tRequest::tKind::LEAVE_CHAPTER);
}

void tEpilogue::draw(tDrawLayer& g, const tGame& game) const {
    draw(g, game.assets.colors());
    game.hint.draw(g, game.assets.colors());
}
