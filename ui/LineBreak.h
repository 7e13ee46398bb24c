// Wrapping Chinese text into lines: where the pen passes the width, moved so punctuation sits right.
#pragma once
#include <cstddef>
#include <vector>
#include "model/Text.h"
#include "platform/api/DrawLayer.h"

// Marks that close a phrase (。，」…) never begin a line; marks that open one (《（「) never end one.
bool cannotStartLine(char16_t c);
bool cannotEndLine(char16_t c);

// The index of the first character of every line, the first always 0. A line breaks at a line feed,
// or before the character met once the pen has passed `width`; such a break moves back over closing
// marks and opening marks so they stay with their words, unless that would empty the line.
std::vector<std::size_t> wrapLineStarts(const tText& text, const tFont& font, float width);
