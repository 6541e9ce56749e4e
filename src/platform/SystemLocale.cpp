/*
 * Extracts a language code from locale names using plain ASCII comparisons, so the result does not
 * depend on the C locale in force.
 */
#include "platform/SystemLocale.h"

#include <cstdlib>

namespace sk::platform {

std::optional<std::string> SystemLocale::LanguageOf(std::string_view locale) {
    // With no separator, end is npos and substr keeps the whole text. "de_DE.UTF-8" is cut at 2,
    // giving "de".
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string_view language = locale.substr(0, end);
    if (language.size() < 2 || language.size() > 3) {
        return std::nullopt;
    }
    std::string code;
    for (const char c : language) {
        if (c >= 'a' && c <= 'z') {
            code += c;
        } else if (c >= 'A' && c <= 'Z') {
            code += static_cast<char>(c - 'A' + 'a');
        } else {
            return std::nullopt;
        }
    }
    return code;
}

std::optional<std::string> SystemLocale::DetectLanguage(const EnvironmentLookup& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) {
            // The first set variable decides, even when it names no language ("C").
            return LanguageOf(value);
        }
    }
    return std::nullopt;
}

// Wraps getenv as the lookup. LanguageOf builds its own string, so no pointer into the environment
// is kept.
std::optional<std::string> SystemLocale::DetectLanguage() {
    return DetectLanguage([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

} // namespace sk::platform
