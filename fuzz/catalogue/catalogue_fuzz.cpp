// Fuzzes the compiled-catalogue reader: whatever the bytes, reading never goes outside them, and a
// catalogue that reads answers every lookup and plural without fault.
#include <cstdint>
#include <string_view>
#include "model/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<tCatalogue> catalogue = tCatalogue::read(bytes, error);
    if (!catalogue) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (long n : {0L, 1L, 2L, 5L, 11L, 21L, 101L, -3L}) (void)catalogue->trn("a", "b", n);
    (void)catalogue->tr("将来");
    (void)catalogue->trc("numeral", "五");
    (void)catalogue->header("Plural-Forms");
    return 0;
}
