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
