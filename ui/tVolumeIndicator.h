// The brief sign of the music's level after the player changes it: ten steps, or 静音 when muted.
#pragma once
#include "model/Catalogue.h"
#include "platform/api/DrawLayer.h"
#include "ui/Palette.h"

struct tVolumeIndicator {
    static constexpr int kShowFrames = 180;  // three seconds: long enough to read after a key press
    static constexpr int kFadeFrames = 30;
    // At the map's top right corner, as wide as its caption and its bars need: it grows leftward.
    static constexpr float kRight = 614.0f, kY = 6.0f, kH = 22.0f, kPad = 5.0f, kGap = 6.0f;

    int framesLeft = 0;
    int volume = 0, maxVolume = 10;
    bool muted = false;

    void show(int newVolume, int newMaxVolume, bool newMuted);
    // One frame of the countdown.
    void update();
    void draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors) const;
};
