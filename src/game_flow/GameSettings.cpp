/*
 * Turns JSON into the switch record. Both entry points parse first and pass a parse error straight
 * back; a good document goes to one shared reader, which fills a fresh record field by field. The
 * caller gets either a complete record or an error, not a half-filled record.
 */
#include "game_flow/GameSettings.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

DataResult<GameSettings> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    GameSettings settings;
    root.ReadField("isLeaderboardActive", settings.isLeaderboardActive);
    root.ReadField("isNotificationActive", settings.isNotificationActive);
    root.ReadField("isWheelOfFortuneActive", settings.isWheelOfFortuneActive);
    root.ReadField("isBottomMenuActive", settings.isBottomMenuActive);
    root.ReadField("isDailyRewardActive", settings.isDailyRewardActive);
    root.ReadField("isRatingActive", settings.isRatingActive);
    root.ReadField("isLoginRewardActive", settings.isLoginRewardActive);
    root.ReadField("isGemActive", settings.isGemActive);
    root.ReadField("isLocalizationActive", settings.isLocalizationActive);
    root.ReadField("isAudioServiceActive", settings.isAudioServiceActive);
    root.ReadField("isBGMEnabled", settings.isBGMEnabled);
    root.ReadField("checkInternetConnection", settings.checkInternetConnection);
    root.ReadField("handActive", settings.handActive);
    // A failed read is remembered in root, so one check after the last read covers them all; a new
    // switch must be read above this line.
    if (root.Failed()) return *root.Error();
    return settings;
}

} // namespace

DataResult<GameSettings> GameSettings::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    // generic_string gives forward slashes on every platform, so the file is named the same way
    // everywhere.
    return Read(document.Value(), path.generic_string());
}

// Here file is only a label for the text; nothing is opened.
DataResult<GameSettings> GameSettings::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
