/*
 * Looks phrases up by language and name, trying the current language, then "en", then the caller's
 * fallback.
 */
#include "platform/MemoryLocalization.h"

#include "platform/SystemLocale.h"

namespace sk::platform {

std::string MemoryLocalization::GetText(const std::string& phraseName, const std::string& fallback) const {
    for (const std::string& language : {_language, std::string("en")}) {
        if (const auto found = _tables.find({language, phraseName}); found != _tables.end()) {
            return found->second;
        }
    }
    return fallback;
}

bool MemoryLocalization::SetLanguage(const std::string& language) {
    const std::optional<std::string> code = SystemLocale::LanguageOf(language);
    if (!code) {
        return false;
    }
    // Keeps the code LanguageOf returned, not the argument, so phrases must be stored under that
    // form.
    _language = *code;
    return true;
}

} // namespace sk::platform
