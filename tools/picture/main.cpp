// veldrane-lab-picture, which `veldrane-lab gif` runs: a plan's picture, an animated GIF drawn by the
// game's own screens through the real OpenGL layer on a context with no display (Mesa's
// surfaceless EGL). A program of its own, so the lab itself links no display library: its memory
// bounds hold over the lab's own work, not over the drawing libraries' mappings.
#include <cstdio>
#include <iostream>
#include "lab/LabChapter.h"
#include "app/Resources.h"
#include "game/PlanPicture.h"
#include "game/tGame.h"
#include "model/tLevelLoader.h"
#include "platform/gl/GlDrawLayer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/image/GifAnimation.h"
#include "sim/PlanCode.h"

namespace {

constexpr int kFailure = 2;

void say(const std::string& text) { std::fprintf(stderr, "veldrane-lab: %s\n", text.c_str()); }

}  // namespace

int main(int argc, char** argv) {
    --argc, ++argv;
    if (argc != 3) {
        std::cerr << "usage: veldrane-lab gif CHAPTER.lua PLAN OUT.gif\n";
        return kFailure;
    }
    std::string error;
    registerLoaderScript();
    const tLevelLoad load = loadLabChapter(argv[0]);
    const tLevelRef level = load.level;
    if (!level || load.failed()) {
        say(load.error.empty() ? argv[0] + std::string(": cannot be loaded") : load.error);
        return kFailure;
    }
    const auto plan = readPlanFile(argv[1], static_cast<int>(level->cities.size()), error);
    if (!plan) {
        say(error);
        return kFailure;
    }
    tOffscreenContext context;
    tGlDrawLayer gl;
    if (!context.open(error) || !gl.attachContext(error)) {
        say("no OpenGL context to draw the picture in: " + error);
        return kFailure;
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
            say(plan->path + ":" + std::to_string(action.line) + ": " + result.why);
            return kFailure;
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
        say(error);
        return kFailure;
    }
    std::printf("%s: %d frames\n", argv[2], kPlanPictureFrames);
    return 0;
}
