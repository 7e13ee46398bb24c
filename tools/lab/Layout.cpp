// `veldrane-lab layout`: the screen's fixed figures and the game's states as JSON, for tools and scripts.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
// The state numbers by name come from the game's own table: this command reports the game, so it
// alone of the lab reaches the game's floor; the judgement in lab/ needs nothing of it.
#include "game/GameStates.h"
#include "game/OptionsScreen.h"
#include "game/tLevelSelector.h"
#include "model/ChapterList.h"
#include "model/Language.h"
#include "lab/LabChapter.h"
#include "platform/font/BitmapFont.h"
#include "stream/Streams.h"
#include "tools/lab/Lab.h"
#include "ui/Layout.h"

namespace {

// Ends with a comma, so another member must follow each call; in labLayout the "states" object
// closes the list. The name is written as it stands and must need no JSON escaping.
void printRect(const char* name, const layout::tRect& r) {
    std::printf("  \"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d},\n", name, r.x, r.y, r.w, r.h);
}

const char* shapeName(tScreenShape shape) {
    return shape == tScreenShape::SMALL ? "small" : shape == tScreenShape::UPRIGHT ? "upright" : "desktop";
}

std::string viewJson(const tView& v) {
    char out[96];
    std::snprintf(out, sizeof out, "{\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}", v.x, v.y, v.width, v.height);
    return out;
}

// One thing a finger presses, in the game's coordinates of its screen's view: a box, or an image
// button's corner (its size is the image's, times the layout's button scale).
struct tTarget {
    const char* screen;
    std::string name;
    layout::tRect box;
    const char* image = nullptr;
};

std::vector<tTarget> targetsOf(const layout::tLayout& at) {
    std::vector<tTarget> out;
    auto image = [&](const char* screen, const char* name, layout::tPoint p, const char* file) {
        out.push_back({screen, name, {p.x, p.y, 0, 0}, file});
    };
    auto box = [&](const char* screen, std::string name, layout::tRect r) { out.push_back({screen, std::move(name), r}); };
    image("planning", "submit", at.submit, "gfx/submit.png");
    image("planning", "menu", at.system, "gfx/sys.png");
    image("planning", "undo", at.undo, "gfx/undo.png");
    image("planning", "redo", at.redo, "gfx/redo.png");
    image("planning", "both", at.both, "gfx/both.png");
    image("planning", "our", at.our, "gfx/our.png");
    image("planning", "other", at.other, "gfx/other.png");
    box("planning", "readAgain", at.readAgain);
    box("planning", "reviewSkip", at.reviewSkip);
    box("planning", "reviewCopy", at.reviewCopy);
    box("planning", "reviewPicture", at.reviewPicture);
    box("planning", "conversationSkip", at.conversationSkip);
    box("planning", "timebar", at.timebar);
    const layout::tBriefLayout& brief = at.briefPanel;
    image("brief", "continue", brief.continueButton, "gfx/continue.png");
    image("brief", "retry", brief.retryButton, "gfx/retry.png");
    image("brief", "exit", brief.exitButton, "gfx/exit.png");
    box("brief", "options", brief.options);
    box("brief", "copy", brief.copy);
    box("brief", "hint", brief.hint);
    const layout::tTitleLayout& title = at.titleScreen;
    image("title", "begin", title.begin, "gfx/begin.png");
    image("title", "end", title.end, "gfx/end.png");
    box("title", "language zh", title.language[0]);
    box("title", "language en", title.language[1]);
    box("title", "options", title.options);
    const layout::tSelectionLayout& selection = at.selectionScreen;
    // A chapter's pick cell is the bar's width shared by the chapters (game/tLevelSelector.cpp).
    const layout::tRect bar = selection.chapterBar;
    for (int n = 0; n < layout::kChapterCount; ++n)
        box("selection", "chapter " + std::to_string(n + 1),
            {bar.x + 3 + bar.w * n / layout::kChapterCount, bar.y, bar.w / layout::kChapterCount, bar.h});
    // The player's chapters' row: its label, then its cells (game/tLevelSelector.cpp).
    const layout::tRect players = selection.playerChapterBar;
    const int cellsW = players.w - tLevelSelector::kPlayerLabelWidth;
    for (int n = 0; n < layout::kPlayerChapterCells; ++n)
        box("selection", "player chapter " + std::to_string(n + 1),
            {players.x + tLevelSelector::kPlayerLabelWidth + cellsW * n / layout::kPlayerChapterCells, players.y,
             cellsW / layout::kPlayerChapterCells, players.h});
    image("selection", "continue", selection.continueButton, "gfx/continue.png");
    image("selection", "exit", selection.exitButton, "gfx/exit.png");
    image("selection", "epilogue", selection.epilogueButton, "gfx/epilogue.png");
    for (int row = 0; row < selection.listedRows; ++row)
        box("selection", "solution " + std::to_string(row + 1),
            {selection.list.x, selection.list.y + (row + 2) * selection.listRowHeight, 380, selection.listRowHeight});
    using tRow = tOptionsScreen::tRow;
    for (int k = 0; k < tOptionsScreen::kRowCount; ++k) {
        const tRow row = static_cast<tRow>(k);
        box("options", "row " + std::to_string(k), tOptionsScreen::valueBox(row, at));
        if (row == tRow::MUSIC || row == tRow::EFFECTS) {
            box("options", "row " + std::to_string(k) + " less", tOptionsScreen::lessBox(row, at));
            box("options", "row " + std::to_string(k) + " more", tOptionsScreen::moreBox(row, at));
        }
    }
    return out;
}

tView viewOf(const layout::tLayout& at, const char* screen) {
    const std::string s = screen;
    return s == "title" ? at.title : s == "selection" ? at.selection : s == "brief" ? at.brief : s == "options" ? at.options : at.planning;
}

void printLayout(const layout::tLayout& at, bool last) {
    std::printf("    \"%s\": {\"space\": %s, \"buttonScale\": %g, \"cityHitHalf\": %d,\n", shapeName(at.shape),
                viewJson(drawingSpaceOf(at.shape)).c_str(), double(at.buttonScale), at.cityHitHalf);
    std::printf("      \"views\": {\"planning\": %s, \"brief\": %s, \"title\": %s, \"selection\": %s, \"options\": %s},\n",
                viewJson(at.planning).c_str(), viewJson(at.brief).c_str(), viewJson(at.title).c_str(),
                viewJson(at.selection).c_str(), viewJson(at.options).c_str());
    // Kept for later work, the title's "make a chapter", and free for the browser page's controls.
    std::printf("      \"reserved\": {\"makeChapterButton\": {\"x\": %d, \"y\": %d}, \"pageControl\": %s},\n",
                at.titleScreen.makeChapter.x, at.titleScreen.makeChapter.y,
                viewJson({at.pageControl.x, at.pageControl.y, at.pageControl.w, at.pageControl.h}).c_str());
    std::printf("      \"targets\": [");
    bool first = true;
    for (const tTarget& t : targetsOf(at)) {
        std::printf("%s\n        {\"screen\": \"%s\", \"name\": \"%s\", \"view\": %s, ", first ? "" : ",", t.screen, t.name.c_str(),
                    viewJson(viewOf(at, t.screen)).c_str());
        if (t.image) std::printf("\"image\": \"%s\", \"x\": %d, \"y\": %d}", t.image, t.box.x, t.box.y);
        else std::printf("\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}", t.box.x, t.box.y, t.box.w, t.box.h);
        first = false;
    }
    std::printf("\n      ]}%s\n", last ? "" : ",");
}

// The shortest of the font's capitals, in pixels: its A to Z as the game draws them.
int capitalHeight() {
    const std::optional<std::string> bytes = readStream(layout::kFontGlyphsLocation);
    std::string error;
    const std::optional<tBitmapFont> font = bytes ? tBitmapFont::read(*bytes, layout::kFontPixelSize, error) : std::nullopt;
    if (!font) return 0;
    int shortest = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        if (const tBdfGlyph* glyph = font->find(c); glyph && glyph->height > 0)
            shortest = shortest == 0 ? glyph->height : std::min(shortest, glyph->height);
    return shortest;
}

}  // namespace

int labLayout(int argc, char**, const LabBounds&) {
    if (argc != 0) {
        std::fputs("usage: veldrane-lab layout\n", stderr);
        return kLabFailure;
    }
    using namespace layout;
    std::printf("{\n  \"screen\": {\"w\": %d, \"h\": %d},\n  \"chapters\": %d,\n", kScreenWidth, kScreenHeight,
                static_cast<int>(chapterFiles("level").size()));
    std::printf("  \"font\": {\"location\": \"%s\", \"size\": %d},\n", kFontLocation, kFontPixelSize);
    printRect("map", kMap);
    printRect("buttonRow", kButtonRow);
    printRect("timebar", kTimebar);
    printRect("brief", kBrief);
    printRect("chapterBar", kChapterBar);
    printRect("playerChapterRow", kPlayerChapterRow);
    std::printf("  \"playerChapterCells\": %d,\n", kPlayerChapterCells);
    printRect("reviewPicture", kReviewPictureControl);
    // The controls a finger needs where a key would do.
    printRect("conversationSkip", kConversationSkipControl);
    printRect("reviewSkip", kReviewSkipControl);
    printRect("briefHint", kBriefHint);
    printRect("briefOptions", kBriefOptions);
    printRect("optionsMute", tOptionsScreen::valueBox(tOptionsScreen::tRow::MUTE));
    printRect("optionsBack", tOptionsScreen::valueBox(tOptionsScreen::tRow::BACK));
    // The chapter editor's way in from the title, and its controls (undo, redo, test play,
    // publish, back) from the first, each the pitch to the right.
    printRect("titleEditor", kTitleEditor);
    printRect("editorFirstControl", kEditor.firstControl);
    std::printf("  \"editorControlPitch\": %d,\n", kEditor.controlPitch);
    // The title's language control, a box for each language by its code.
    std::printf("  \"languageChoice\": {");
    for (int k = 0; k < kLanguageCount; ++k) {
        const tRect& r = kLanguageChoice[k];
        std::printf("%s\"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}", k ? ", " : "",
                    languageCode(static_cast<tLanguage>(k)), r.x, r.y, r.w, r.h);
    }
    std::printf("},\n");
    std::printf("  \"city\": {\"squareHalf\": %d, \"nameDx\": %d, \"nameDy\": %d},\n", kCitySquareHalf, kCityNameDx,
                kCityNameDy);
    std::printf("  \"dialog\": {\"x\": %d, \"topFirst\": %d, \"topSecond\": %d, \"textWidth\": %d, \"inner\": %d},\n",
                kDialogX, kDialogTopFirst, kDialogTopSecond, kDialogTextWidth, kDialogInner);
    std::printf("  \"hint\": {\"x\": %d, \"y\": %d, \"lineY\": %d},\n", kHintX, kHintY, kHintLineY);
    std::printf("  \"populationPanel\": {\"x\": %d, \"y\": %d},\n", kPopulationPanelX, kPopulationPanelY);
    // Both layouts' targets and views, the font's capitals and the images' lettering, and every
    // chapter's cities: what a test needs to work out sizes on a display of any size.
    std::printf("  \"capitalHeight\": %d, \"letteringCapitalHeight\": %d,\n", capitalHeight(), kLetteringCapitalHeight);
    std::printf("  \"upright\": {\"space\": %s},\n", viewJson(kUprightSpace).c_str());
    std::printf("  \"layouts\": {\n");
    printLayout(kDesktop, false);
    printLayout(kSmall, true);
    std::printf("  },\n  \"cities\": [");
    bool firstCity = true;
    for (const std::string& path : chapterFiles("level")) {
        const tLevelLoad load = loadLabChapter(path);
        if (!load.level) continue;
        for (const auto& city : load.level->cities) {
            if (!city) continue;
            std::printf("%s[%g, %g]", firstCity ? "" : ", ", double(city->x), double(city->y));
            firstCity = false;
        }
    }
    std::printf("],\n");
    std::printf("  \"states\": {");
    bool first = true;
    for (const tStateInfo& s : gameStates()) {
        std::printf("%s\"%s\": %d", first ? "" : ", ", s.name, s.state);
        first = false;
    }
    std::printf("}\n}\n");
    return 0;
}
