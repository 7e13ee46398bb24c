// Game text: one 16-bit unit per character, as the font and the typewriter count them.
#pragma once
#include <string>

using tText = std::u16string;

// Bytes of UTF-8 held one per unit (low 8 bits read) into the characters they encode;
// characters beyond 16 bits are dropped, a sequence cut off by the end reads nothing past it.
tText decodeUtf8(const tText& text);

// Convenience for C++ sources and tools: UTF-8 bytes straight to game text, and back.
tText fromUtf8(const std::string& utf8);
std::string toUtf8(const tText& text);
