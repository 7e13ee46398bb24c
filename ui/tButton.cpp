// Image button: hit test and looks.
#include "ui/tButton.h"

#include "ui/Paint.h"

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

void tButton::draw(tDrawLayer& g) const {
    if (!visible) return;
    g.setTransform(0.0f, 1.0f, 1.0f);
    applyColor(g, kImageAsMade);
    g.setBlend(tBlend::LIGHT);
    if (active) {
        g.setAlpha(0.6f);
        // A second additive copy doubles the brightness of a hovered button.
        if (mouseover) g.drawImage(img, static_cast<float>(x), static_cast<float>(y), 0);
    } else {
        g.setAlpha(0.2f);
    }
    g.drawImage(img, static_cast<float>(x), static_cast<float>(y), 0);
}
