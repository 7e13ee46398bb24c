// `veldrane-lab gif`: a plan's picture, an animated GIF drawn by the game's own screens through the
// real OpenGL layer on a context with no display (Mesa's surfaceless EGL).
#include <cstdio>
#include <iostream>
#include "tools/lab/Lab.h"
#include "tools/lab/LabIO.h"

#ifdef VELDRANE_LAB_PICTURES
#include <unistd.h>
#include "app/Resources.h"
#include "game/PlanPicture.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/image/GifAnimation.h"
#include "sim/PlanCode.h"

int labGif(int argc, char** argv, const LabBounds&) {
    if (argc != 3) {
        std::cerr << "usage: veldrane-lab gif CHAPTER.lua PLAN OUT.gif\n";
        return kLabFailure;
    }
    std::string error;
    const tLevelRef level = loadChapterQuietly(argv[0], error);
    if (!level) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    const auto plan = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
    if (!plan) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    tOffscreenContext context;
    tGlDrawLayer gl;
    if (!context.open(error) || !gl.attachContext(error)) {
        labPrint(stderr, "veldrane-lab: no OpenGL context to draw the picture in: " + error + "\n");
        return kLabFailure;
    }
    gl.setPresentHook({});       // frames are read back, never shown
    gl.selectTarget(1280, 960);  // the canvas: there is no window
    gl.keepStaticPictures(false);
    // The game's images and font, from the game's folder (the lab runs from the repository root).
    tAssets assets = loadResources(gl);
    tMusicDeck music;
    tGame game(assets, music, tPlayerFolders{});
    game.writesFiles = false;
    game.keepsPlans = false;
    game.init();
    const int chapter = chapterNumberOfPath(argv[0]);
    game.levelSelector.currentLevel = chapter;
    game.startLevel(level);
    level->id = chapter;
    game.enterState(tGame::NORMAL);
    for (const PlanAction& action : plan->actions) {
        const tEditResult result = game.bench.apply(action);
        if (!result.done()) {
            labPrint(stderr, "veldrane-lab: " + plan->path + ":" + std::to_string(action.line) + ": " + result.why + "\n");
            return kLabFailure;
        }
    }
    game.bench.closeGroup();
    game.edit(PlanAction{.kind = PlanAction::TIME, .time = 0.0f});
    std::vector<tGifFrame> frames;
    {
        tPlanSweep sweep(game);
        for (int k = 0; k < kPlanPictureFrames; ++k) {
            sweep.draw(gl, k);
            frames.push_back({gl.readFrame(), tPlanSweep::delayOf(k)});
        }
    }
    if (!writeAnimatedGif(argv[2], 640, 480, frames, error)) {
        labPrint(stderr, "veldrane-lab: " + error + "\n");
        return kLabFailure;
    }
    std::printf("%s: %d frames\n", argv[2], kPlanPictureFrames);
    return 0;
}
#else
int labGif(int, char**, const LabBounds&) {
    std::cerr << "veldrane-lab: this lab was built without pictures (it needs giflib and EGL)\n";
    return kLabFailure;
}
#endif
