#pragma once

#include "game_flow/GraphicQuality.h"
#include "platform/LocalDateTime.h"

#include <string>

namespace sk::platform {
class IClock;
class ILocalization;
class IPreferenceStore;
}

namespace sk {

// Typed accessors over the preference store: one constant per key (named as the key's
// text), and a getter and setter per value fixing its type, default and form. Booleans are
// stored as 1 and 0 (true only for 1); dates as ISO 8601 local text, and a stored date that
// does not read back is treated as missing.
class PlayerPrefKeys {
public:
    static constexpr const char* IsAudioEnabled = "IsAudioEnabled";
    static constexpr const char* IsVibrationEnabled = "IsVibrationEnabled";
    static constexpr const char* IsColorBlindYarn = "IsColorBlindYarn";
    static constexpr const char* Level = "Level";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* DidClaimRewardMultiplier = "DidClaimRewardMultiplier";
    static constexpr const char* BGMClipIndex = "BGMClipIndex";
    static constexpr const char* LastWheelRewardDate = "LastWheelRewardDate";
    static constexpr const char* LastLoginRewardClaimDate = "LastLoginRewardClaimDate";
    static constexpr const char* LastDailyMissionsResetDate = "LastDailyMissionsResetDate";
    static constexpr const char* MainMissionRewardClaimed = "MainMissionRewardClaimed";
    static constexpr const char* LoginRewardsDay = "LoginRewardsDay";
    static constexpr const char* SelectedCountryIndex = "SelectedCountryIndex";
    static constexpr const char* PlayerName = "PlayerName";
    static constexpr const char* SelectedIconIndex = "SelectedIconIndex";
    static constexpr const char* Quality = "Quality";
    // Suffixes appended directly to a mission's id.
    static constexpr const char* CompletionSuffix = "Completion";
    static constexpr const char* CompletedSuffix = "Completed";

    // store: the player's preferences; clock: the local time for date defaults;
    // localization: the default player name. All must outlive the accessors.
    PlayerPrefKeys(platform::IPreferenceStore& store, const platform::IClock& clock,
                   const platform::ILocalization& localization);

    // Sound effects and music on (default true; not written on read).
    bool GetIsAudioEnabled() const;
    void SetIsAudioEnabled(bool enabled);
    // Vibration on (default true; not written on read). Read for GameManager's setting.
    bool GetIsVibrationEnabled() const;
    void SetIsVibrationEnabled(bool enabled);
    // Colour-blind yarn: every colour also shows its own pattern (default false; not written
    // on read).
    bool GetIsColorBlindYarn() const;
    void SetIsColorBlindYarn(bool enabled);

    // The stored level number from 1; writes 1 when missing.
    int GetLevel();
    // Writes the level number unchanged (no range check).
    void SetLevel(int level);
    // Adds one to the level number and returns the new value.
    int IncreaseLevel();

    // Unused coin counter (default 0, written on first read).
    int GetCoin();
    void SetCoin(int coin);

    bool GetDidClaimRewardMultiplier() const;
    void SetDidClaimRewardMultiplier(bool didClaim);
    int GetBGMClipIndex() const;
    void SetBGMClipIndex(int index);

    // Dates; when missing (or unreadable) the default is written first: now minus 3 days for
    // the wheel (a first free spin is ready at once), now for the other two.
    platform::LocalDateTime GetLastWheelRewardDate();
    void SetLastWheelRewardDate(const platform::LocalDateTime& dateTime);
    platform::LocalDateTime GetLastLoginRewardClaimDate();
    void SetLastLoginRewardClaimDate(const platform::LocalDateTime& dateTime);
    platform::LocalDateTime GetLastDailyMissionsResetDate();
    void SetLastDailyMissionsResetDate(const platform::LocalDateTime& dateTime);

    // Per mission: completion percent (default 0) and completed flag (default false).
    float GetMissionCompletionPercent(const std::string& id) const;
    void SetMissionCompletionPercent(const std::string& id, float percent);
    bool GetMissionCompleted(const std::string& id) const;
    void SetMissionCompleted(const std::string& id, bool completed);
    bool GetMainMissionRewardClaimed() const;
    void SetMainMissionRewardClaimed(bool claimed);

    int GetLoginRewardsDay() const;
    void SetLoginRewardsDay(int day);
    int GetSelectedCountry() const;
    void SetSelectedCountry(int index);
    // The stored name, else the localized "You" (nothing is written).
    std::string GetPlayerName() const;
    void SetPlayerName(const std::string& playerName);
    int GetSelectedIcon() const;
    void SetSelectedIcon(int index);
    // The graphics level (default Mid; a stored number that names no level reads as Mid).
    GraphicQuality GetQuality() const;
    void SetQuality(GraphicQuality quality);

    // Deletes every key of the store, of every feature.
    void ResetGameData();

    // The store these accessors read.
    platform::IPreferenceStore& Store() const { return _store; }

private:
    bool GetBool(const char* key, bool defaultValue) const;
    void SetBool(const std::string& key, bool value);
    platform::LocalDateTime GetDate(const char* key, const platform::LocalDateTime& defaultValue);
    void SetDate(const char* key, const platform::LocalDateTime& value);

    platform::IPreferenceStore& _store;
    const platform::IClock& _clock;
    const platform::ILocalization& _localization;
};

} // namespace sk
