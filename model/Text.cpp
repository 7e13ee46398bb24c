// Game text: UTF-8 bytes from chapter scripts and C++ sources into 16-bit characters, and back.
#include <cstdint>
#include "model/Text.h"

tText decodeUtf8(const tText& text) {
    tText out;
    const size_t size = text.size();
    auto byteAt = [&text](size_t i) { return static_cast<int>(text[i] & 0xFF); };
    size_t i = 0;
    while (i < size) {
        const int b = byteAt(i);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            i += 1;
        } else if (b <= 0xDF) {
            if (i + 1 >= size) break;  // cut off: nothing past the end is read, nothing is output
            out += static_cast<char16_t>(static_cast<uint16_t>((b - 0xC0) * 64 + (byteAt(i + 1) - 0x80)));
            i += 2;
        } else if (b <= 0xEF) {
            if (i + 2 >= size) break;
            out += static_cast<char16_t>(static_cast<uint16_t>((b - 0xE0) * 4096 + (byteAt(i + 1) - 0x80) * 64 +
                                                               (byteAt(i + 2) - 0x80)));
            i += 3;
        } else {
            // Characters beyond 16 bits have no place in the game's text; the whole sequence goes.
            i += 4;
        }
    }
    return out;
}

tText fromUtf8(const std::string& utf8) {
    tText bytes;
    bytes.reserve(utf8.size());
    for (char c : utf8) bytes += static_cast<char16_t>(static_cast<unsigned char>(c));
    return decodeUtf8(bytes);
}

std::string toUtf8(const tText& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char16_t unit : text) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}
