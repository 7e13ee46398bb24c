// Reading the catalogues the build compiled into the game.
#include "model/BuiltInCatalogues.h"

// Finds the compiled bytes by language code and name and parses them with tCatalogue::read.
// `error` is written only when bytes exist but fail to parse, so a missing catalogue leaves it
// untouched.
tCatalogue loadCatalogue(tLanguage language, std::string_view name, std::string* error) {
    if (language == tLanguage::zh) return {};
    const std::string_view bytes = builtInCatalogue(languageCode(language), name);
    if (bytes.empty()) return {};
    std::string why;
    std::optional<tCatalogue> catalogue = tCatalogue::read(bytes, why);
    if (!catalogue) {
        if (error) *error = "the " + std::string(languageCode(language)) + " catalogue " + std::string(name) + " cannot be read: " + why;
        return {};
    }
    return std::move(*catalogue);
}
