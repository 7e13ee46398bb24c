// Image button: hit test and looks.
#include "ui/tButton.h"

#include "ui/Paint.h"

void tButton::setImage(const tImageRef& image) {
    img = image;
    // The size is cut to whole pixels and isIn tests against it: an image 33 wide at scale 1.5
    // gives 49. Set scale before calling this, as w and h are not worked out again when it
    // changes.
    w = image ? static_cast<int>(static_cast<float>(image->width) * scale) : 0;
    h = image ? static_cast<int>(static_cast<float>(image->height) * scale) : 0;
}

void tButton::setVisible(bool v) {
    visible = v;
    // Otherwise draw would still show it lit when the button comes back.
    if (!v) mouseover = false;
}

bool tButton::isIn(int px, int py) const {
    return visible && active && px >= x && px <= x + w && py >= y && py <= y + h;
}

void tButton::draw(tDrawLayer& g) const {
    if (!visible) return;
    g.setTransform(0.0f, scale, scale);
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
    // The scale stays on the layer after this call, so it goes back to 1 for whatever is drawn
    // next.
    if (scale != 1.0f) g.setTransform(0.0f, 1.0f, 1.0f);
}
