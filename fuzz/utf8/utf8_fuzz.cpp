// Fuzzes UTF-8 decoding: never reads past the input, never gives more characters than bytes, and
// gives back well-formed text of the 16-bit range unchanged.
#include <cstdint>
#include "model/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tText bytes;
    for (size_t i = 0; i < size; ++i) bytes += char16_t(data[i]);
    const tText decoded = decodeUtf8(bytes);
    if (decoded.size() > size) __builtin_trap();
    // Round trip: what toUtf8 writes for characters outside the surrogates decodes back to them.
    tText plain;
    for (char16_t c : decoded)
        if (c < 0xD800 || c > 0xDFFF) plain += c;
    const std::string utf8 = toUtf8(plain);
    tText again;
    for (unsigned char b : utf8) again += char16_t(b);
    if (decodeUtf8(again) != plain) __builtin_trap();
    return 0;
}
