#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sk::platform {

// One rumble of a game controller: motor strengths 0 to 1 and a duration.
struct RumblePattern {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    std::uint32_t milliseconds = 0;
};

// Authored settings of the device services (data/config/services.json).
struct ServicesConfig {
    std::string storePageUrl;     // the page the review flow opens
    std::string privacyPolicyUrl; // opened from the settings screen
    std::string language;         // empty: the system locale, else English
    RumblePattern lightImpact;
    RumblePattern success;
    RumblePattern failure;
    // The analytics log is rotated (to "<file>.1") before it would grow past this size.
    std::uint64_t analyticsLogMaxBytes = 1048576;

    // Reads the settings file; a missing or broken file (or field) gives one log
    // line and the defaults above for what could not be read.
    static ServicesConfig Load(const std::filesystem::path& file);
};

} // namespace sk::platform
