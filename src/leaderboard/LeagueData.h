#pragma once

#include <functional>
#include <string>

namespace sk::engine {
struct Sprite;
}

namespace sk {

// One league of the ladder: its icon and its name (a phrase name, also its fallback).
struct LeagueData {
    const engine::Sprite* leagueIcon = nullptr;
    std::string leagueName;
};

// Translation of a phrase name.
using PhraseTranslator = std::function<std::string(const std::string&)>;

// The translation of name; the name itself without a translator or a translation.
std::string TranslatedName(const PhraseTranslator& translate, const std::string& name);

} // namespace sk
