// The epilogue: closing lines under the student's portrait, then the credits rolling up the screen.
#include "game/tEpilogue.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include "ui/Paint.h"

// CREDITS.md, built into the executable so the ending needs no file beside it.
extern const unsigned char kCreditsMd[];
extern const std::size_t kCreditsMd_size;

namespace {

void eraseAll(std::string& text, const std::string& mark) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

constexpr float kPortraitY = 70.0f;
constexpr float kLinesY = 240.0f;
constexpr float kLinesGap = 24.0f;

}  // namespace

std::vector<tCreditLine> parseCredits(const std::string& markdown) {
    std::vector<tCreditLine> lines;
    std::string paragraph;
    auto endParagraph = [&] {
        if (paragraph.empty()) return;
        eraseAll(paragraph, "**");
        eraseAll(paragraph, "`");
        lines.push_back({fromUtf8(paragraph), false});
        paragraph.clear();
    };
    auto blank = [&] {
        if (!lines.empty() && !lines.back().text.empty()) lines.push_back({});
    };
    std::istringstream in(markdown);
    for (std::string raw; std::getline(in, raw);) {
        std::string line = trimmed(raw);
        if (line.empty()) {
            endParagraph();
            blank();
            continue;
        }
        if (line[0] == '#') {
            endParagraph();
            blank();
            line = trimmed(line.substr(line.find_first_not_of('#')));
            eraseAll(line, "**");
            eraseAll(line, "`");
            lines.push_back({fromUtf8(line), true});
            continue;
        }
        if (line[0] == '>') line = trimmed(line.substr(1));
        if (line.rfind("- ", 0) == 0) {  // a list item starts its own line
            endParagraph();
            line = "· " + line.substr(2);
        }
        if (!paragraph.empty()) paragraph += ' ';
        paragraph += line;
    }
    endParagraph();
    while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
    return lines;
}

std::vector<tText> wrapText(const tFont& font, const tText& text, float width) {
    std::vector<tText> lines;
    tText line;
    auto fits = [&](const tText& candidate) { return float(font.textWidth(candidate)) <= width; };
    std::size_t i = 0;
    while (i < text.size()) {
        // The next unit: a run of non-space Latin characters, or one character of any other script.
        std::size_t end = i + 1;
        if (text[i] < 0x2E80 && text[i] != u' ')
            while (end < text.size() && text[end] < 0x2E80 && text[end] != u' ') ++end;
        tText unit = text.substr(i, end - i);
        i = end;
        if (fits(line + unit)) {
            line += unit;
            continue;
        }
        if (!line.empty()) {
            while (!line.empty() && line.back() == u' ') line.pop_back();
            lines.push_back(line);
            line.clear();
            if (unit == u" ") continue;
        }
        // A unit wider than the line on its own is cut wherever it has to be.
        for (char16_t c : unit) {
            if (!line.empty() && !fits(line + c)) {
                lines.push_back(line);
                line.clear();
            }
            line += c;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

const std::vector<tText>& tEpilogue::closingLines() {
    static const std::vector<tText> lines = {
        u"答辩结束了。委员会没有再多问。",
        u"岑老师的评语只有一行：“档案怎么说，你都听见了。”",
        u"论文的题目改了：不叫《夏族源流考》，叫《谁是外族》。",
        u"档案室的灯还亮着。明天，还有别人的过去要读。",
    };
    return lines;
}

void tEpilogue::start(const tFont* font) {
    phase = LINES;
    frame = 0;
    roll = 0.0f;
    credits.clear();
    const std::string markdown(reinterpret_cast<const char*>(kCreditsMd), kCreditsMd_size);
    for (const tCreditLine& line : parseCredits(markdown))
        if (font)
            for (const tText& piece : wrapText(*font, line.text, kCreditsWidth)) credits.push_back({piece, line.heading});
        else
            credits.push_back(line);
}

void tEpilogue::update(bool pressed) {
    ++frame;
    if (phase == LINES) {
        const int linesEnd = kLineEvery * int(closingLines().size()) + kLinesHold;
        if (pressed || frame >= linesEnd) {
            phase = CREDITS;
            frame = 0;
        }
    } else if (phase == CREDITS) {
        roll += kRollSpeed;
        // Done once the last line has left the top of the screen.
        if (480.0f + kCreditsLine * float(credits.size()) - roll < 0.0f) phase = DONE;
    }
}

void tEpilogue::draw(tDrawLayer& g) const {
    g.setBlend(tBlend::LIGHT);
    if (phase == LINES) {
        // The last chapter's picture: the student alone, tinted as in her defence.
        const float fade = std::min(1.0f, float(frame) / 60.0f);
        applyColor(g, colorLavender);
        g.setAlpha(fade);
        if (const tImageRef& portrait = portrait_)
            g.drawImage(portrait, float(320 - portrait->width / 2), kPortraitY, 0);
        applyColor(g, colorWhite);
        const auto& lines = closingLines();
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
    for (std::size_t i = 0; i < credits.size(); ++i) {
        const float y = 480.0f + kCreditsLine * float(i) - roll;
        if (y < -kCreditsLine || y > 480.0f) continue;
        applyColor(g, credits[i].heading ? colorYellow : colorWhite);
        g.setAlpha(credits[i].heading ? 1.0f : 0.85f);
        g.drawText(credits[i].text, left, y);
    }
}
