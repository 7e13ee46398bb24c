// Language codes, and the first start's choice from the environment.
#include "model/Language.h"

const char* languageCode(tLanguage language) { return language == tLanguage::en ? "en" : "zh"; }

std::optional<tLanguage> parseLanguage(std::string_view code) {
    const std::string_view part = code.substr(0, code.find_first_of("_-.@"));
    if (part == "zh") return tLanguage::zh;
    if (part == "en") return tLanguage::en;
    return std::nullopt;
}

tLanguage languageFromEnvironment(const char* (*lookup)(const char* name)) {
    if (const char* list = lookup("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const auto found = parseLanguage(rest.substr(0, colon))) return *found;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !*value) continue;
        // The first locale set decides, as it does for gettext: LC_ALL=C means no translation.
        return parseLanguage(value).value_or(tLanguage::zh);
    }
    return tLanguage::zh;
}
