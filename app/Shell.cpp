// The splash sequence and the frame loop: everything counted in frames, paced by the host.
#include "app/Shell.h"
#include "ui/Shared.h"
#include "game/tPolledInput.h"

namespace {

void present(tShellHost& host) {
    gfx().flip();
    host.waitForNextFrame();
}

void drawSplashFrame(const tImageRef& image, float x, float y, float alpha) {
    gfx().cls();
    gfx().setAlpha(alpha);
    gfx().drawImage(image, x, y, 0);
}

struct tSplashStep {
    tImageRef tImages::*image;
    float x, y;
    int holdFrames;
};

constexpr tSplashStep kSplash[] = {
    {&tImages::logo1, 20, 250, 40},
    {&tImages::logotext, 410, 320, 40},
    {&tImages::ing, 430, 250, 40},
    {&tImages::ingtext, 40, 270, 40},
    {&tImages::claim, 76, 190, 65},
};

}  // namespace

void showSplashImage(tShellHost& host, const tImageRef& image, float x, float y, int holdFrames,
                     float fadeInStep, float fadeOutStep) {
    gfx().setBlend(tBlend::ALPHA);
    tPolledInput keys;
    // Escape, Space, Enter and a click all cut the splash short: the player wants to play.
    auto escapePressed = [&keys] {
        keys.feed(input().readFrame());
        return keys.keyHit(KEY_ESCAPE) + keys.keyHit(KEY_SPACE) + keys.keyHit(KEY_ENTER) + keys.hit(MOUSE_LEFT) > 0;
    };
    bool escaped = false;
    for (float alpha = 0.0f; alpha < 1.0f && !escaped;) {
        drawSplashFrame(image, x, y, alpha);
        alpha += fadeInStep;
        present(host);
        escaped = escapePressed();
    }
    for (int frame = 0; frame < holdFrames && !escaped; ++frame) {
        drawSplashFrame(image, x, y, 1.0f);
        if (escapePressed()) break;  // this frame is dropped unseen
        present(host);
    }
    float alpha = 1.0f;
    do {
        drawSplashFrame(image, x, y, alpha);
        alpha -= fadeOutStep;
        present(host);
    } while (alpha >= 0.0f);
}

void showSplash(tShellHost& host) {
    for (const tSplashStep& step : kSplash)
        showSplashImage(host, shared.images.*step.image, step.x, step.y, step.holdFrames, kSplashFadeIn,
                        kSplashFadeOut);
}

void playOpening(tShellHost& host) {
    playMusic("music/0.ogg");
    host.sleepMs(1000);
    showSplash(host);
}

int runFrames(const tFrameGame& game, tShellHost& host, float& fadeAlpha, int maxFrames) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && game.running()) {
        const tFrameInput frame = input().readFrame();
        if (frame.closeRequested) break;

        game.update(frame);

        gfx().setTransform(0.0f, 1.0f, 1.0f);
        gfx().setAlpha(1.0f);
        gfx().setBlend(tBlend::ALPHA);
        applyColor(colorAmber);
        gfx().beginStaticLayer();
        gfx().drawImage(shared.images.bg1, 0, 0, 0);
        gfx().drawImage(shared.images.bg, 0, 329, 0);
        gfx().endStaticLayer();

        game.draw();

        // The pointer in the drawing space: the display may be letterboxed, so display pixels would miss.
        drawCursor(frame.pointerX, frame.pointerY);

        if (fadeAlpha > 0.0f) {
            fadeAlpha -= kStartFadeStep;
            applyColor(colorBlack);
            gfx().setAlpha(fadeAlpha);
            gfx().setBlend(tBlend::ALPHA);
            gfx().drawRect(0, 0, 640, 480);
        }

        present(host);
        gfx().cls();
        ++frames;
    }
    return frames;
}
