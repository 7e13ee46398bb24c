// An image button with hovered, active and inactive looks and a rectangular hit test.
#pragma once
#include <memory>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"

struct tButton {
    tImageRef img;
    int x = 0, y = 0;
    int w = 0, h = 0;
    // The image drawn this many times its size (and hit so): larger targets on a small screen.
    float scale = 1.0f;
    bool visible = true;
    bool active = true;
    bool mouseover = false;

    void setImage(const tImageRef& image);
    void setVisible(bool v);
    void setActive(bool a) { active = a; }
    // Inside (edges included), visible and active.
    bool isIn(int px, int py) const;
    void draw(tDrawLayer& g) const;
};
using tButtonRef = std::shared_ptr<tButton>;
