// `veldrane-lab layout`: the screen's fixed figures and the game's states as JSON, for tools and scripts.
#include <cstdio>
// The state numbers by name come from the game's own table: this command reports the game, so it
// alone of the lab reaches the game's floor; the judgement in lab/ needs nothing of it.
#include "game/GameStates.h"
#include "game/OptionsScreen.h"
#include "model/ChapterList.h"
#include "model/Language.h"
#include "tools/lab/Lab.h"
#include "ui/Layout.h"

namespace {

void printRect(const char* name, const layout::tRect& r) {
    std::printf("  \"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d},\n", name, r.x, r.y, r.w, r.h);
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
    std::printf("  \"states\": {");
    bool first = true;
    for (const tStateInfo& s : gameStates()) {
        std::printf("%s\"%s\": %d", first ? "" : ", ", s.name, s.state);
        first = false;
    }
    std::printf("}\n}\n");
    return 0;
}
