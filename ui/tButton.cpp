// Image button: hit test and looks.
#include "ui/tButton.h"

#include "app/Shared.h"

void tButton::setImage(const tImageRef& image) {
    img = image;
    w = image ? image->width : 0;
    h = image ? image->height : 0;
}

void tButton::setVisible(int v) {
    visible = v;
    if (v == 0) mouseover = 0;
}

int tButton::isIn(int px, int py) const {
    if (!visible || !active) return 0;
    if (px < x || px > x + w || py < y || py > y + h) return 0;
    return active;
}

int tButton::draw() {
    if (!visible) return 0;
    gfx().setTransform(0.0f, 1.0f, 1.0f);
    applyColor(colorWhite);
    gfx().setBlend(tBlend::LIGHT);
    if (active) {
        gfx().setAlpha(0.6f);
        // A second additive copy doubles the brightness of a hovered button.
        if (mouseover) gfx().drawImage(img, static_cast<float>(x), static_cast<float>(y), 0);
    } else {
        gfx().setAlpha(0.2f);
    }
    gfx().drawImage(img, static_cast<float>(x), static_cast<float>(y), 0);
    return 0;
}
