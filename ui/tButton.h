// An image button with hovered, active and inactive looks and a rectangular hit test.
#pragma once
#include <memory>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"

struct tButton {
    tImageRef img;
    int x = 0, y = 0;
    int w = 0, h = 0;
    int visible = 1;
    int active = 1;
    int mouseover = 0;

    void setImage(const tImageRef& image);
    void setVisible(int v);
    void setActive(int a) { active = a; }
    // The value of `active` when inside (edges included) and visible; else 0.
    int isIn(int px, int py) const;
    int draw();
};
using tButtonRef = std::shared_ptr<tButton>;
