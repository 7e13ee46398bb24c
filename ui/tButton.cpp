// Image button: hit test and looks.
#include "ui/tButton.h"

#include "ui/Shared.h"

void tButton::setImage(const tImageRef& image) {
    img = image;
    w = image ? image->width : 0;
    h = image ? image->height : 0;
}

void tButton::setVisible(bool v) {
    visible = v;
    if (!v) mouseover = false;
}

bool tButton::isIn(int px, int py) const {
    return visible && active && px >= x && px <= x + w && py >= y && py <= y + h;
}

void tButton::draw() {
    if (!visible) return;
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
}
