// The languages the game speaks: Chinese, in which it is written, and English, from catalogues.
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class tLanguage { zh = 0, en = 1 };
inline constexpr int kLanguageCount = 2;

// "zh" or "en": the code in settings.cfg, --lang, recordings and catalogue names.
const char* languageCode(tLanguage language);
// "zh" and "en" (also "zh_CN", "en-GB" and the like: only the language part counts), or nothing.
std::optional<tLanguage> parseLanguage(std::string_view code);
// The first start's language from the environment, as gettext orders it: the first of ours in the
// LANGUAGE list ("en_GB:fr"), else LC_ALL, LC_MESSAGES, then LANG; Chinese when none names ours.
// `lookup` reads the environment (start-up passes the real one, a test its own).
tLanguage languageFromEnvironment(const char* (*lookup)(const char* name));
