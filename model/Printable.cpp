// Control characters and broken UTF-8 shown as escapes.
#include "model/Printable.h"
#include <cstdio>

namespace {

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

std::string shown(std::string_view text, bool keepLayout) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8CharacterAt(text, i, code);
        if (length == 0) {
            // Only this byte is consumed, so decoding resumes at the next one: E4 41 gives \xe4A.
            // Without the cast a high byte would be sign-extended where char is signed.
            appendEscape(out, "\\x%02x", static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code <= 0x9F)) {
            out.append(text, i, length);
        } else if ((code == '\n' || code == '\t') && keepLayout) {
            out += static_cast<char>(code);
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else {
            appendEscape(out, code < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(code));
        }
        i += length;
    }
    return out;
}

}  // namespace

// Needs `at` below text.size(), as the first byte is read unchecked; `code` is written only on
// success.
std::size_t utf8CharacterAt(std::string_view text, std::size_t at, char32_t& code) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        code = c;
        return 1;
    }
    // 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5 upwards
    // would pass 0x10FFFF.
    const std::size_t length = c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // Keeps the lead byte's payload bits: for E4 B8 AD the mask is 0x0F, leaving 4, and the loop
    // builds 0x4E2D.
    char32_t value = c & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto d = static_cast<unsigned char>(text[at + k]);
        if ((d & 0xC0) != 0x80) return 0;
        value = (value << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end are no UTF-8.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code = value;
    return length;
}

std::string printable(std::string_view text) { return shown(text, false); }

std::string printableLines(std::string_view text) { return shown(text, true); }
