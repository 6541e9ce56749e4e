/*
 * An empty translation counts as missing, so a non-empty name never turns into blank text.
 */
#include "leaderboard/LeagueData.h"

namespace sk {

std::string TranslatedName(const PhraseTranslator& translate, const std::string& name) {
    if (!translate) return name;
    std::string text = translate(name);
    return text.empty() ? name : text;
}

} // namespace sk
