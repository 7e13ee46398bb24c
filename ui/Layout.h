// The screen's fixed figures in one place: positions and sizes in the 640x480 drawing space, the
// chapter count and the font. The game, the lab's chapter check and the asset tools (through
// `veldrane-lab layout`) all read them here.
#pragma once

namespace layout {

struct tRect {
    int x, y, w, h;
    constexpr bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

inline constexpr int kScreenWidth = 640, kScreenHeight = 480;
inline constexpr int kChapterCount = 20;

// The font as drawn: the BDF, the source that the tools and the lab's checks read, and the compact
// glyph file made from it (`veldrane-lab glyphs`), which the game reads at start-up.
inline constexpr const char* kFontLocation = "zip::gfx/song10.zip//song10.bdf";
inline constexpr const char* kFontGlyphsLocation = "gfx/song10.glyphs";
inline constexpr int kFontPixelSize = 20;

// Where cities may stand: between the map's frame lines.
inline constexpr tRect kMap{20, 0, 600, 336};
// A city's hit and drawn square reaches this far from its centre.
inline constexpr int kCitySquareHalf = 10;
// A city's name starts this far right of and below the city's centre, on a dark plate this much
// wider on either side and a pixel taller above: the game draws it there and the lab lints it there.
inline constexpr int kCityNameDx = 4, kCityNameDy = -25, kCityNamePad = 2;
// A name that would run past the map's right edge (a long one in another language) is set as far
// to the left of the city instead.
inline constexpr bool cityNameOnLeft(int cityX, int textWidth) {
    return cityX + kCityNameDx + textWidth + kCityNamePad > kMap.x + kMap.w;
}
inline constexpr tRect cityNamePlate(int cityX, int cityY, int textWidth, int lineHeight) {
    const int textX = cityNameOnLeft(cityX, textWidth) ? cityX - kCityNameDx - textWidth : cityX + kCityNameDx;
    return {textX - kCityNamePad, cityY + kCityNameDy - 1, textWidth + 2 * kCityNamePad, lineHeight + 1};
}
// Where each button's image has its top left corner.
struct tPoint {
    int x, y;
};
// The title block, centred on the screen's middle (the title art is 316 wide, its buttons 80).
inline constexpr tPoint kTitleText{162, 150}, kBeginButton{280, 240}, kEndButton{280, 280};
// The title's language control: one box a language (中文, English), side by side under the buttons.
inline constexpr tRect kLanguageChoice[] = {{240, 350, 70, 20}, {330, 350, 70, 20}};
// The control that opens the options: on the title under the language control, on the brief panel
// at its top right.
inline constexpr tRect kTitleOptions{285, 380, 70, 20}, kBriefOptions{355, 46, 70, 20};
// The control that reads the opening conversation again, between the people buttons and the time bar.
inline constexpr tRect kReadAgainControl{170, 306, 32, 24};
// In its place during the review: the control that skips the review's sweep to the present.
inline constexpr tRect kReviewSkipControl{166, 306, 44, 24};
// Beside it during the review, and on the brief panel left of the hint: the plan's code copied.
inline constexpr tRect kReviewCopyControl{214, 306, 84, 24}, kBriefCopyControl{196, 46, 80, 20};
// After it during the review: the plan's picture written to the pictures folder.
inline constexpr tRect kReviewPictureControl{302, 306, 84, 24};
// During a conversation: the control that skips it (or ends reading it again), for a finger as
// much as a mouse, at the right where the map lies under the conversation's shade.
inline constexpr tRect kConversationSkipControl{560, 306, 44, 24};
// On the brief panel, left of its options control: the hint, for those without an H key.
inline constexpr tRect kBriefHint{280, 46, 70, 20};
inline constexpr tPoint kSelectionContinueButton{70, 200}, kSelectionExitButton{70, 240}, kEpilogueButton{70, 280};
inline constexpr tPoint kBriefContinueButton{70, 256}, kRetryButton{200, 256}, kBriefExitButton{330, 256};
inline constexpr tPoint kSystemButton{25, 300}, kBothButton{62, 300}, kOurButton{99, 300}, kOtherButton{136, 300};
// 撤销 reads before 重做, left to right.
inline constexpr tPoint kSubmitButton{190, 340}, kUndoButton{468, 340}, kRedoButton{537, 340};

// The row of the brief, route-type buttons under the map, edges included.
inline constexpr tRect kButtonRow{25, 300, 143, 36};

inline constexpr tRect kTimebar{204, 380, 400, 30};
// Under the time bar and its ruler, on the same time scale: a lane for each route of the plan. The
// bar's end words stand above the bar to leave it room.
inline constexpr tRect kPlanStrip{204, 414, 400, 25};
inline constexpr int kPopulationPanelX = 40, kPopulationPanelY = 352;
inline constexpr int kHintX = 10, kHintY = 450;
// The hint line's text top: conversation boxes must end above it.
inline constexpr int kHintLineY = 445;
// The hint strip's width, left of the planning screen's count of targets met; a text too long for
// it (a long note with two cities' names) takes two lines, its frame from here to the screen's foot.
inline constexpr int kHintWidth = 525, kHintTwoLinesY = 440;
// The hint a player asks for is set above the map in a plate this wide, from this corner.
inline constexpr int kHintNoteX = 34, kHintNoteY = 10, kHintNoteWidth = 560;

// Conversation boxes: text area width and inner margin, and the tops of the two speakers' boxes.
inline constexpr int kDialogX = 170, kDialogTopFirst = 50, kDialogTopSecond = 160;
inline constexpr int kDialogTextWidth = 270, kDialogInner = 10;

// Wide enough for a target, its verdict and its far-past count on one row; the lower edge stays
// above the menu and route-type buttons at y 300.
inline constexpr tRect kBrief{50, 40, 380, 250};
// A target's row: its text from kBriefTextX, then its far-past count right-aligned at kBriefTextRight,
// at least kBriefTextGap after the text.
inline constexpr int kBriefTextX = 81, kBriefTextRight = 415, kBriefTextGap = 8;
inline constexpr int kBriefMaxTargets = 7;

inline constexpr tRect kChapterBar{70, 100, 500, 50};
// Under the chosen chapter's solutions: the player's chapters, a label at the left, then this many
// cells shown at once (the wheel scrolls them).
inline constexpr tRect kPlayerChapterRow{70, 404, 500, 30};
inline constexpr int kPlayerChapterCells = 4;

}  // namespace layout
