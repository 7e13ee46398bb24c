// The ending after the last chapter: the student's portrait and a few closing lines, then the credits.
#pragma once
#include <string>
#include <vector>
#include "model/Catalogue.h"
#include "model/Text.h"
#include "game/Screen.h"
#include "platform/api/DrawLayer.h"
#include "ui/Paint.h"

// A line of the credits as written, a message of the game's catalogue (null: an empty line).
struct tCreditLine {
    const char* text;
    bool heading = false;
};
// A line of the credits as shown: translated and wrapped.
struct tShownCreditLine {
    tText text;
    bool heading = false;
};

// The credits page for players, in the game's words: who made the game, its music, images and font, with
// their licences.
const std::vector<tCreditLine>& creditsPage();
// Breaks a line to fit `width` in `font`, as every wrapped text breaks (see LineBreak.h).
std::vector<tText> wrapText(const tFont& font, const tText& text, float width);

struct tEpilogue final : tScreen {
    enum Phase { LINES, CREDITS, DONE };

    static constexpr int kLineEvery = 100;     // frames between the closing lines' appearances
    static constexpr int kLinesHold = 300;     // frames all lines stay before the credits
    static constexpr float kRollSpeed = 0.6f;  // credits scroll, pixels per frame
    static constexpr float kCreditsWidth = 520.0f;
    static constexpr float kCreditsLine = 18.0f;
    // The credits rise from above the hint line, so they never pass under its "Esc to skip" box.
    static constexpr float kCreditsBottom = 440.0f;

    Phase phase = DONE;
    int frame = 0;
    float roll = 0.0f;  // how far the credits have scrolled up
    std::vector<tText> lines;               // the closing lines in the player's language
    std::vector<tShownCreditLine> credits;  // wrapped to the screen when the epilogue starts

    // The closing lines as written, messages of the game's catalogue.
    static const std::vector<const char*>& closingLines();

    // The student's portrait shows over the closing lines.
    explicit tEpilogue(tImageRef portrait = nullptr) : portrait_(std::move(portrait)) {}
    // From the closing lines; the credits are wrapped in `font` (unwrapped without one).
    void start(const tFont* font, const tCatalogue& words);
    // One frame; a press (click, Space, Enter) during the closing lines moves on to the credits.
    void update(bool pressed);
    void skip() { phase = DONE; }
    bool finished() const { return phase == DONE; }
    void draw(tDrawLayer& g, const tPalette& colors) const;

    // The screen: Escape leaves at once; a press hurries the closing lines on to the credits.
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;

private:
    tImageRef portrait_;
};
