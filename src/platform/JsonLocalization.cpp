/*
 * Loads phrase tables from JSON files and looks a phrase up in the current language, then in
 * English, then falls back to the caller's text. English is loaded once at construction, while
 * SetLanguage replaces the current table. A table that fails to load comes back empty, so lookups
 * carry on with the fallbacks.
 */
#include "platform/JsonLocalization.h"
#include "engine/core/JsonParse.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SystemLocale.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace sk::platform {

// LoadTable reads _folder, so that member must stay declared before _english: members are
// initialised in declaration order.
JsonLocalization::JsonLocalization(std::filesystem::path folder, const std::string& language)
    : _folder(std::move(folder)), _english(LoadTable("en")) {
    if (!SetLanguage(language)) {
        Log::Warning("localization: \"" + language + "\" is not a language code; using English");
    }
}

JsonLocalization::Table JsonLocalization::LoadTable(const std::string& language) const {
    const std::filesystem::path file = _folder / (language + ".json");
    const AtomicFile::ReadResult read = AtomicFile::Read(file);
    if (read.status != AtomicFile::ReadStatus::Ok) {
        Log::Warning("localization: no phrase table " + file.string() +
                     (read.error.empty() ? std::string() : " (" + read.error + ")") + "; using fallbacks");
        return {};
    }
    const nlohmann::json document = engine::ParseJson(read.contents);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("localization: " + file.string() + " is not a JSON object of phrases; using fallbacks");
        return {};
    }
    Table table;
    int skipped = 0;
    for (const auto& [phrase, text] : document.items()) {
        if (text.is_string()) {
            table.emplace(phrase, text.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Warning("localization: " + file.string() + ": " + std::to_string(skipped) +
                     " phrases are not texts and were skipped");
    }
    return table;
}

bool JsonLocalization::SetLanguage(const std::string& language) {
    // Nothing is assigned before the code is accepted, so a refused call leaves the language and
    // its table as they were.
    const std::optional<std::string> code = SystemLocale::LanguageOf(language);
    if (!code) {
        return false;
    }
    _language = *code;
    // English keeps this table empty because Find searches _english next anyway. A missing table
    // for another language still counts as a successful switch.
    _current = _language == "en" ? Table{} : LoadTable(_language);
    return true;
}

// The pointer leads into one of the tables and must not be kept across SetLanguage, which replaces
// _current; GetText copies the text at once.
const std::string* JsonLocalization::Find(const std::string& phraseName) const {
    if (const auto found = _current.find(phraseName); found != _current.end()) {
        return &found->second;
    }
    if (const auto found = _english.find(phraseName); found != _english.end()) {
        return &found->second;
    }
    return nullptr;
}

std::string JsonLocalization::GetText(const std::string& phraseName, const std::string& fallback) const {
    const std::string* text = Find(phraseName);
    return text ? *text : fallback;
}

std::string JsonLocalization::GetText(const std::string& phraseName) const { return GetText(phraseName, phraseName); }

} // namespace sk::platform
