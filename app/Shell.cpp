// The splash sequence and the frame loop: everything counted in frames, paced by the host.
#include "app/Shell.h"
#include "game/tPolledInput.h"

namespace {

void present(tShell& shell) {
    shell.gfx.flip();
    shell.host.waitForNextFrame();
}

void drawSplashFrame(tDrawLayer& g, const tImageRef& image, float x, float y, float alpha) {
    g.cls();
    g.setAlpha(alpha);
    g.drawImage(image, x, y, 0);
}

struct tSplashStep {
    tImageRef tImages::*image;
    float x, y;
    int holdFrames;
};

// Each mark alone on its card, centred on the screen a little above the middle.
constexpr tSplashStep kSplash[] = {
    {&tImages::logo1, 220, 130, 40},
    {&tImages::logotext, 210, 175, 40},
    {&tImages::ing, 230, 140, 40},
    {&tImages::ingtext, 40, 180, 40},
    {&tImages::claim, 76, 175, 65},
};

}  // namespace

bool showSplashImage(tShell& shell, const tImageRef& image, float x, float y, int holdFrames,
                     float fadeInStep, float fadeOutStep) {
    tDrawLayer& g = shell.gfx;
    g.setBlend(tBlend::ALPHA);
    tPolledInput keys;
    // Escape, Space, Enter and a click all cut the splash short: the player wants to play.
    auto escapePressed = [&keys, &shell] {
        keys.feed(shell.input.readFrame());
        return keys.keyHit(KEY_ESCAPE) + keys.keyHit(KEY_SPACE) + keys.keyHit(KEY_ENTER) + keys.hit(MOUSE_LEFT) > 0;
    };
    bool escaped = false;
    for (float alpha = 0.0f; alpha < 1.0f && !escaped;) {
        drawSplashFrame(g, image, x, y, alpha);
        alpha += fadeInStep;
        present(shell);
        escaped = escapePressed();
    }
    for (int frame = 0; frame < holdFrames && !escaped; ++frame) {
        drawSplashFrame(g, image, x, y, 1.0f);
        escaped = escapePressed();
        if (escaped) break;  // this frame is dropped unseen
        present(shell);
    }
    float alpha = 1.0f;
    do {
        drawSplashFrame(g, image, x, y, alpha);
        alpha -= fadeOutStep;
        present(shell);
    } while (alpha >= 0.0f);
    return escaped;
}

void showSplash(tShell& shell, bool reduceMotion) {
    // One press means "let me play": the image on screen fades out and the rest are skipped, on
    // every visit (the first one included), rather than one press per image. With less motion
    // each image comes and goes at once.
    const float fadeIn = reduceMotion ? 1.0f : kSplashFadeIn, fadeOut = reduceMotion ? 1.0f : kSplashFadeOut;
    for (const tSplashStep& step : kSplash)
        if (showSplashImage(shell, shell.assets.images.*step.image, step.x, step.y, step.holdFrames, fadeIn, fadeOut))
            break;
}

void playOpening(tShell& shell, int pauseMs, bool reduceMotion) {
    shell.music.play(kTitleMusic);
    if (pauseMs > 0) shell.host.sleepMs(pauseMs);
    showSplash(shell, reduceMotion);
}

int runFrames(tShell& shell, const tFrameGame& game, float& fadeAlpha, int maxFrames) {
    tDrawLayer& g = shell.gfx;
    const tImages& images = shell.assets.images;
    const tPalette& colors = shell.assets.colors();
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && game.running()) {
        const tFrameInput frame = shell.input.readFrame();
        if (frame.closeRequested) break;

        game.update(frame);

        g.setTransform(0.0f, 1.0f, 1.0f);
        g.setAlpha(1.0f);
        g.setBlend(tBlend::ALPHA);
        applyColor(g, colors.backdrop);
        // The backdrop stretched over a view of another size than its own 640x480.
        const tView view = game.view ? game.view() : tView{};
        const bool stretched = !(view == tView{});
        const float sx = float(view.width) / 640.0f, sy = float(view.height) / 480.0f;
        if (stretched) g.setTransform(0.0f, sx, sy);
        g.beginStaticLayer();
        g.drawImage(images.bg1, float(view.x), float(view.y), 0);
        g.drawImage(images.bg, float(view.x), float(view.y) + 329.0f * sy, 0);
        g.endStaticLayer();
        if (stretched) g.setTransform(0.0f, 1.0f, 1.0f);

        game.draw(g);

        // The pointer in the drawing space: the display may be letterboxed, so display pixels would miss.
        // No pointer where a finger touches: the finger is there.
        if (!frame.pointerAway && !frame.touch && (!game.pointerShown || game.pointerShown()))
            drawCursor(g, images, frame.pointerX, frame.pointerY);
        if (frame.touch && frame.holding > 0.0f) drawHoldRing(g, colors, frame.pointerX, frame.pointerY, frame.holding);

        if (fadeAlpha > 0.0f) {
            fadeAlpha -= kStartFadeStep;
            applyColor(g, colors.plate);
            g.setAlpha(fadeAlpha);
            g.setBlend(tBlend::ALPHA);
            g.drawRect(float(view.x), float(view.y), float(view.width), float(view.height));
        }

        present(shell);
        g.cls();
        ++frames;
    }
    return frames;
}
