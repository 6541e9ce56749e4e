#pragma once

#include "platform/ILocalization.h"

#include <filesystem>
#include <map>
#include <string>

namespace sk::platform {

// Phrase tables in JSON files, one per language ("<folder>/<lang>.json", an object
// of phrase name to text). English is always loaded as the fallback. A missing or
// broken table gives one log line and the fallbacks.
class JsonLocalization : public ILocalization {
public:
    // folder: where the tables are; language: the code to start with (invalid
    // codes fall back to English).
    JsonLocalization(std::filesystem::path folder, const std::string& language);

    std::string GetText(const std::string& phraseName, const std::string& fallback) const override;
    std::string GetText(const std::string& phraseName) const override;
    bool SetLanguage(const std::string& language) override;
    std::string Language() const override { return _language; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    Table LoadTable(const std::string& language) const;
    const std::string* Find(const std::string& phraseName) const;

    std::filesystem::path _folder;
    std::string _language = "en";
    Table _english;
    Table _current;
};

} // namespace sk::platform
