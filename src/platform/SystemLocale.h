#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sk::platform {

// Language codes from locale names and the system's locale settings.
class SystemLocale {
public:
    using EnvironmentLookup = std::function<const char*(const char* name)>;

    // The lowercase language of a locale or language name ("de_DE.UTF-8", "de-AT",
    // "pt_BR@x", "DE" give "de", "pt", "de"); empty for "C", "POSIX" and anything
    // that is not two or three letters before the region.
    static std::optional<std::string> LanguageOf(std::string_view locale);
    // The language of the first set one of LC_ALL, LC_MESSAGES and LANG (in that
    // order of precedence); empty when none names a language.
    static std::optional<std::string> DetectLanguage(const EnvironmentLookup& environment);
    // DetectLanguage on the process environment.
    static std::optional<std::string> DetectLanguage();
};

} // namespace sk::platform
