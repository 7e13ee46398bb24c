// The volume sign: a caption and a row of rising bars, fading out when its time is up.
#include "ui/tVolumeIndicator.h"

#include <algorithm>
#include "ui/Paint.h"

void tVolumeIndicator::show(int newVolume, int newMaxVolume, bool newMuted) {
    volume = newVolume;
    maxVolume = std::max(1, newMaxVolume);
    muted = newMuted;
    framesLeft = kShowFrames;
}

void tVolumeIndicator::update() {
    if (framesLeft > 0) --framesLeft;
}

void tVolumeIndicator::draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors) const {
    if (framesLeft <= 0) return;
    const float strength = std::min(1.0f, float(framesLeft) / float(kFadeFrames));

    const tText caption = muted ? words.tr("静音") : words.tr("音量");
    // One bar per step, each a little taller than the last; lit up to the level, dim when muted.
    constexpr float barW = 4.0f, step = 6.0f, lowest = 4.0f, tallest = 14.0f;
    const float bars = step * float(maxVolume) - (step - barW);
    const float textW = static_cast<float>(g.textWidth(caption));
    const float w = kPad + textW + kGap + bars + kPad, x = kRight - w;

    g.setBlend(tBlend::ALPHA);
    applyColor(g, colors.plate);
    g.setAlpha(0.7f * strength);
    g.drawRect(x, kY, w, kH);
    g.setBlend(tBlend::LIGHT);
    g.setLineWidth(1.0f);
    applyColor(g, colors.frame);
    g.setAlpha(strength);
    drawFrame(g, x, kY, w, kH);

    applyColor(g, muted ? colors.warning : colors.text);
    g.setAlpha(strength);
    g.drawText(caption, x + kPad, kY + 4.0f);

    // The bars start after the caption, whatever its language's length.
    const float left = x + kPad + textW + kGap;
    const float base = kY + kH - 4.0f;
    for (int i = 0; i < maxVolume; ++i) {
        const float height = lowest + (tallest - lowest) * float(i) / float(std::max(1, maxVolume - 1));
        const bool lit = !muted && i < volume;
        applyColor(g, lit ? colors.accent : colors.text);
        g.setAlpha((lit ? 0.9f : 0.25f) * strength);
        g.drawRect(left + step * float(i), base - height, barW, height);
    }
}
