// The status line at the bottom left telling what the pointer can do now.
#pragma once
#include "model/Text.h"

struct tHint {
    tText Text;
    int x = 10, y = 450;
    int inner = 5;

    void setText(const tText& text) { Text = text; }
    int draw();
};
