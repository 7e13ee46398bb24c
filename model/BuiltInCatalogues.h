// The compiled catalogues built into the game, and reading one by language and name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include "model/Catalogue.h"
#include "model/Language.h"

// The compiled bytes of catalogue `name` ("game" for the game's own screens, "levelN" for a
// chapter) in `language`; empty when the game has none.
std::string_view builtInCatalogue(std::string_view language, std::string_view name);

// The built-in catalogue read, or the empty one (every text as written) for Chinese or when there
// is none; a catalogue that does not read is reported in `error` and left out.
tCatalogue loadCatalogue(tLanguage language, std::string_view name, std::string* error = nullptr);
