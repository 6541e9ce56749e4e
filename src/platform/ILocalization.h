#pragma once

#include <string>

namespace sk::platform {

// Translated texts by phrase name.
class ILocalization {
public:
    virtual ~ILocalization() = default;

    // The phrase's text in the current language, else in English, else fallback.
    virtual std::string GetText(const std::string& phraseName, const std::string& fallback) const = 0;
    // As above with the phrase name itself as the fallback.
    virtual std::string GetText(const std::string& phraseName) const = 0;
    // Switches the language (a code such as "en" or "de"); returns false and keeps
    // the current one when the code is not a valid language code.
    virtual bool SetLanguage(const std::string& language) = 0;
    // The current language code.
    virtual std::string Language() const = 0;
};

} // namespace sk::platform
