/*
 * Checks how a language code is taken from a locale name, and which environment variable supplies
 * that name.
 */
#include "platform/SystemLocale.h"

#include <gtest/gtest.h>

#include <map>

namespace sk::platform {
namespace {

TEST(SystemLocaleTest, LanguageOfLocaleNames) {
    // A language is two or three letters and comes back in lower case, with region, encoding and
    // modifier cut off. One letter, four letters or a digit give no language, and neither do C and
    // POSIX.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"de_DE.UTF-8", "de"}, {"de-AT", "de"}, {"DE", "de"},          {"pt_BR@latin", "pt"},
        {"fil_PH", "fil"},     {"en", "en"},    {"C", std::nullopt},   {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt}, {"", std::nullopt}, {"d", std::nullopt}, {"deut_DE", std::nullopt},
        {"../x", std::nullopt}, {"d3_DE", std::nullopt},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(SystemLocale::LanguageOf(locale), language) << locale;
    }
}

TEST(SystemLocaleTest, LcAllOverridesLcMessagesOverridesLang) {
    using Environment = std::map<std::string, std::string>;
    const std::pair<Environment, std::optional<std::string>> cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT"}}, "it"},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, "de"}, // empty counts as unset
        {{{"LANG", "de_DE"}, {"LC_ALL", "C"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [environment, language] : cases) {
        // Stands in for getenv, returning null for an unset variable. An LC_ALL of "C" is set, so
        // it wins over LANG although it names no language.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(SystemLocale::DetectLanguage(lookup), language);
    }
}

} // namespace
} // namespace sk::platform
