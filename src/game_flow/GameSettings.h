#pragma once

#include "util/DataError.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// The feature switches of a build: which optional features it has. Authored per build in
// data/config/settings.json and read-only at run time; a new record has every switch off.
struct GameSettings {
    bool isLeaderboardActive = false;
    bool isNotificationActive = false;
    bool isWheelOfFortuneActive = false;
    bool isBottomMenuActive = false;
    bool isDailyRewardActive = false;
    bool isRatingActive = false;
    bool isLoginRewardActive = false;
    bool isGemActive = false;
    bool isLocalizationActive = false;
    bool isAudioServiceActive = false;
    bool isBGMEnabled = false;
    bool checkInternetConnection = false;
    bool handActive = false;

    // Reads a settings file; every switch must be present and a boolean.
    static DataResult<GameSettings> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<GameSettings> Parse(std::string_view text, const std::string& file);

    bool operator==(const GameSettings&) const = default;
};

} // namespace sk
