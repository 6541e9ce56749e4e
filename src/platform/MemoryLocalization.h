#pragma once

#include "platform/ILocalization.h"

#include <map>
#include <string>
#include <utility>

namespace sk::platform {

// Localization double: phrase tables set by the test; same fallback rules as the
// file tables (current language, then English, then the fallback).
class MemoryLocalization : public ILocalization {
public:
    std::string GetText(const std::string& phraseName, const std::string& fallback) const override;
    std::string GetText(const std::string& phraseName) const override { return GetText(phraseName, phraseName); }
    bool SetLanguage(const std::string& language) override;
    std::string Language() const override { return _language; }

    // Sets the text of a phrase in a language.
    void SetPhrase(const std::string& language, const std::string& phraseName, const std::string& text) {
        _tables[{language, phraseName}] = text;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> _tables;
    std::string _language = "en";
};

} // namespace sk::platform
