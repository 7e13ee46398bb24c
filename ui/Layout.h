// The screen's fixed figures in one place: positions and sizes in the 640x480 drawing space, the
// chapter count and the font. The game, the lab's chapter check and the asset tools (through
// `veldrane-lab layout`) all read them here.
#pragma once
#include "platform/api/Letterbox.h"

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
// The capitals lettered on the pixel grid in the buttons' English images (tools/assets/
// draw_images.py; the Chinese ones are set larger): 7 pixels tall, 10.5 at the small layout's scale.
inline constexpr int kLetteringCapitalHeight = 7;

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
// Room kept for the title's "make a chapter" button, between its begin and end buttons.
inline constexpr tPoint kMakeChapterButton{280, 320};

// The figures a screen reads from the layout in use: the desktop's are the constants above, which
// stay as they are; the small layout's are drawn in a wider, lower space (a phone held sideways),
// so that the same font and images come out larger, with the map using the whole height, the
// controls in a column at the right and the plan strip folded away.
// The title: its art, its buttons' corners, the language control's boxes (中文, English) and the
// options control.
struct tTitleLayout {
    tPoint text, begin, end, makeChapter;
    tRect language[2], options;
};
// The selection: the chapter bar and the row kept for the player's own chapters, the buttons, the
// note on the bar's direction, and the chosen chapter's record and solutions (rows this tall).
struct tSelectionLayout {
    tRect chapterBar, playerChapterBar;
    tPoint continueButton, exitButton, epilogueButton;
    tPoint note;
    int noteWidth;
    tPoint list;
    int listRowHeight, listedRows;
};
// The brief panel, its three buttons and its three controls along its top.
struct tBriefLayout {
    tRect panel;
    tPoint continueButton, retryButton, exitButton;
    tRect options, copy, hint;
};

// The options' rows: in columns from `columnX`, `rowsPerColumn` rows each, from `top` by `pitch`;
// a row's label at the column's x, its value's box `valueDx` right of it (volumes with a step box
// `stepW` wide at either end); the way back in a box of its own. The title centred over `width`.
struct tOptionsLayout {
    int top, pitch, rowHeight, rowsPerColumn;
    int columnX[2];
    int valueDx, valueW, stepW;
    tRect back;
    int width;
};

struct tLayout {
    tScreenShape shape;
    // Where each kind of screen looks into the game's coordinates. Screens without positions of
    // their own in a layout are seen whole through theirs, centred.
    tView planning, title, selection, brief, options;
    // A city's hit square reaches this far from its centre (the drawn one stays kCitySquareHalf).
    int cityHitHalf;
    // Images drawn this many times their size, and hit so.
    float buttonScale;
    tPoint submit, system, undo, redo, both, our, other;
    tRect timebar;
    // Width zero: folded away.
    tRect planStrip;
    tPoint populationPanel;
    // The hint line's corner, from the corner of the view of the screen it is on; its width, and
    // how far two lines rise above it.
    tPoint hint;
    int hintWidth, hintTwoLinesRise;
    // The line conversation boxes must end above.
    int hintLineY;
    tRect readAgain, reviewSkip, reviewCopy, reviewPicture, conversationSkip;
    // Kept free for the browser page's full-screen and chapter files controls (web/index.html), in
    // the small space; none on the desktop's, where the page puts them in the corner.
    tRect pageControl;
    // Right edge and top of the target count.
    int targetCountRight, targetCountY;
    // Where the player's hint note is set: a plate from this corner, this wide.
    int hintNoteX, hintNoteY, hintNoteWidth;
    // The frame lines drawn under everything (x1, y1, x2, y2).
    const float (*frameLines)[4];
    int frameLineCount;
    tTitleLayout titleScreen;
    tSelectionLayout selectionScreen;
    tBriefLayout briefPanel;
    tOptionsLayout optionsScreen;
};

inline constexpr float kDesktopFrameLines[][4] = {
    {20, 0, 20, 336},     {620, 0, 620, 480}, {0, 336, 184, 336}, {184, 336, 184, 440},
    {184, 364, 620, 364}, {0, 440, 620, 440}, {0, 445, 620, 445},
};
inline constexpr tLayout kDesktop{
    .shape = tScreenShape::DESKTOP,
    .planning = {}, .title = {}, .selection = {}, .brief = {}, .options = {},
    .cityHitHalf = kCitySquareHalf,
    .buttonScale = 1.0f,
    .submit = kSubmitButton, .system = kSystemButton, .undo = kUndoButton, .redo = kRedoButton,
    .both = kBothButton, .our = kOurButton, .other = kOtherButton,
    .timebar = kTimebar, .planStrip = kPlanStrip,
    .populationPanel = {kPopulationPanelX, kPopulationPanelY}, .hint = {kHintX, kHintY},
    .hintWidth = kHintWidth, .hintTwoLinesRise = kHintY - kHintTwoLinesY,
    .hintLineY = kHintLineY,
    .readAgain = kReadAgainControl, .reviewSkip = kReviewSkipControl, .reviewCopy = kReviewCopyControl,
    .reviewPicture = kReviewPictureControl, .conversationSkip = kConversationSkipControl,
    .pageControl = {0, 0, 0, 0},
    .targetCountRight = 615, .targetCountY = 455,
    .hintNoteX = kHintNoteX, .hintNoteY = kHintNoteY, .hintNoteWidth = kHintNoteWidth,
    .frameLines = kDesktopFrameLines, .frameLineCount = 7,
    .titleScreen = {.text = kTitleText, .begin = kBeginButton, .end = kEndButton, .makeChapter = kMakeChapterButton,
                    .language = {kLanguageChoice[0], kLanguageChoice[1]}, .options = kTitleOptions},
    .selectionScreen = {.chapterBar = kChapterBar, .playerChapterBar = kPlayerChapterRow,
                        .continueButton = kSelectionContinueButton, .exitButton = kSelectionExitButton,
                        .epilogueButton = kEpilogueButton, .note = {120, 155}, .noteWidth = 390, .list = {200, 200},
                        .listRowHeight = 18, .listedRows = 9},
    .briefPanel = {.panel = kBrief, .continueButton = kBriefContinueButton, .retryButton = kRetryButton,
                   .exitButton = kBriefExitButton, .options = kBriefOptions, .copy = kBriefCopyControl, .hint = kBriefHint},
    .optionsScreen = {.top = 62, .pitch = 30, .rowHeight = 24, .rowsPerColumn = 10, .columnX = {110, 110},
                      .valueDx = 220, .valueW = 200, .stepW = 30, .back = {270, 374, 100, 28}, .width = 640},
};

// The small layout at 806x374: at 844x390 CSS pixels the space is drawn at one CSS pixel a pixel
// (the whole factor, which the scaling prefers, with bars of 19 and 8; 1.043 when scaled
// smoothly), so its figures hold at one: every target at least 32 pixels each way and 20 pixels from
// the edges, the font's 9-pixel capitals as they are, the images' 7-pixel lettering at one and a
// half times. The column right of the map holds every control: the people row, the menu and the
// conversation read again (or in a conversation its skip), undo, redo and submit with the target
// count, the population panel; the review's controls take the map's left
// margin, where no chapter has a city. The time bar runs under the map; the plan strip folds away.
inline constexpr float kSmallFrameLines[][4] = {
    {20, 0, 20, 322}, {20, 322, 620, 322}, {620, 0, 620, 379}, {620, 249, 806, 249},
};
inline constexpr tLayout kSmall{
    .shape = tScreenShape::SMALL,
    // Five pixels of the map's top (no city stands there) left out, so that the cities' targets,
    // from the top one's to the lowest one's, and the time bar fit between the 20-pixel edges.
    .planning = {0, 5, 806, 374},
    // The title's block centred.
    .title = {-83, 40, 806, 374}, .selection = kSmallSpace, .brief = {0, 5, 806, 374},
    .options = kSmallSpace,
    .cityHitHalf = 17,
    .buttonScale = 1.5f,
    .submit = {626, 209}, .system = {626, 79}, .undo = {626, 133}, .redo = {626, 171},
    .both = {626, 25}, .our = {678, 25}, .other = {730, 25},
    .timebar = {40, 327, 560, 32}, .planStrip = {0, 0, 0, 0},
    .populationPanel = {628, 255}, .hint = {22, 0},
    // At the top, two lines hang down over the map.
    .hintWidth = 578, .hintTwoLinesRise = 0,
    .hintLineY = 322,
    .readAgain = {678, 79, 100, 48}, .reviewSkip = {24, 45, 66, 34}, .reviewCopy = {24, 89, 66, 34},
    .reviewPicture = {24, 133, 66, 34}, .conversationSkip = {678, 79, 100, 48},
    // The page's two controls, 48 CSS pixels square, 22 in from the left, one over the other above
    // the time bar: at 844x390 they fall in here, at one device pixel a CSS pixel or three (a whole
    // factor with bars), where no chapter has a city.
    .pageControl = {0, 214, 92, 110},
    .targetCountRight = 786, .targetCountY = 217,
    .hintNoteX = 40, .hintNoteY = 36, .hintNoteWidth = 560,
    .frameLines = kSmallFrameLines, .frameLineCount = 4,
    // The title's block, buttons at one and a half times, the language control and the options in
    // one row under them; room for "make a chapter" between begin and end.
    .titleScreen = {.text = {162, 96}, .begin = {260, 190}, .end = {260, 274}, .makeChapter = {260, 232},
                    .language = {{170, 322, 90, 34}, {275, 322, 90, 34}}, .options = {380, 322, 90, 34}},
    // The bar 34 pixels a chapter across the whole width, the note between its ends' words, the
    // player's chapters' row under it, the buttons under that (clear of the page's controls at the
    // left) and the record and solutions (rows a finger can hit) beside them.
    .selectionScreen = {.chapterBar = {63, 62, 680, 50}, .playerChapterBar = {63, 160, 680, 40},
                        .continueButton = {96, 210}, .exitButton = {96, 254}, .epilogueButton = {96, 298},
                        .note = {120, 117}, .noteWidth = 560, .list = {230, 210},
                        .listRowHeight = 32, .listedRows = 2},
    .briefPanel = {.panel = {50, 19, 430, 296}, .continueButton = {65, 269}, .retryButton = {200, 269},
                   .exitButton = {335, 269}, .options = {388, 25, 84, 34}, .copy = {200, 25, 100, 34},
                   .hint = {304, 25, 80, 34}},
    // Two columns of five rows, each row a finger's height.
    .optionsScreen = {.top = 60, .pitch = 44, .rowHeight = 34, .rowsPerColumn = 5, .columnX = {24, 404},
                      .valueDx = 160, .valueW = 170, .stepW = 36, .back = {353, 290, 100, 34}, .width = 806},
};

// The layout of a shape: the small one for a small wide screen, else the desktop's (held upright,
// the game only asks to be turned).
constexpr const tLayout& layoutFor(tScreenShape shape) { return shape == tScreenShape::SMALL ? kSmall : kDesktop; }

// The title's control that opens the chapter editor, under the options control.
inline constexpr tRect kTitleEditor{260, 406, 120, 20};

// The chapter editor, all its figures here so that a smaller screen can have its own set: the map
// above as the planning screen has it, then a row of the sections' tabs and of the editor's
// controls, under it a section's fields in a grid of rows and quarters, and the lint beside them.
struct tEditorLayout {
    tRect firstTab;  // each next tab `tabPitch` to the right
    int tabPitch;
    tRect firstControl;  // undo, redo, test play, publish, back, each `controlPitch` to the right
    int controlPitch;
    tPoint grid;         // the top left of the fields' first row
    int rowPitch, rowHeight, quarterWidth, gap;
    tRect lint;          // the lint's words, a line each `lintPitch`
    int lintPitch;
    // A field of `span` quarters from quarter `column` of row `row`.
    constexpr tRect field(int row, int column, int span) const {
        return {grid.x + column * (quarterWidth + gap), grid.y + row * rowPitch, span * quarterWidth + (span - 1) * gap,
                rowHeight};
    }
};
inline constexpr tEditorLayout kEditor{
    .firstTab = {10, 340, 60, 18}, .tabPitch = 62,
    .firstControl = {394, 340, 46, 18}, .controlPitch = 49,
    .grid = {10, 362}, .rowPitch = 20, .rowHeight = 18, .quarterWidth = 102, .gap = 2,
    .lint = {428, 362, 206, 78}, .lintPitch = 20,
};

}  // namespace layout
