// The brief sign of the music's level after the player changes it: ten steps, or 静音 when muted.
#pragma once
#include "model/Catalogue.h"
#include "platform/api/DrawLayer.h"
#include "ui/Palette.h"

struct tVolumeIndicator {
    static constexpr int kShowFrames = 180;  // three seconds: long enough to read after a key press
    static constexpr int kFadeFrames = 30;
    static constexpr float kX = 516.0f, kY = 6.0f, kW = 98.0f, kH = 22.0f;  // the map's top right corner

    int framesLeft = 0;
    int volume = 0, maxVolume = 10;
    bool muted = false;

    void show(int newVolume, int newMaxVolume, bool newMuted);
    // One frame of the countdown.
    void update();
    void draw(tDrawLayer& g, const tCatalogue& words, const tPalette& colors) const;
};
