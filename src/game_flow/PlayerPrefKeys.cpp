/*
 * Reads and writes player preferences as typed values over one shared store. Booleans and dates
 * pass through private helpers that fix their stored form; the other values go to the store
 * directly. The const getters return a default and leave the store alone, while the level, coin
 * and date getters write their default when it is missing, so calling one can change the store. No
 * value is cached here, so a change made directly in the store shows on the next read.
 */
#include "game_flow/PlayerPrefKeys.h"

#include "platform/IClock.h"
#include "platform/ILocalization.h"
#include "platform/IPreferenceStore.h"

#include <optional>

namespace sk {

PlayerPrefKeys::PlayerPrefKeys(platform::IPreferenceStore& store, const platform::IClock& clock,
                               const platform::ILocalization& localization)
    : _store(store), _clock(clock), _localization(localization) {}

bool PlayerPrefKeys::GetBool(const char* key, bool defaultValue) const {
    // The default counts only for a missing key: a stored 2 reads as false even when the default
    // is true.
    return _store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefKeys::SetBool(const std::string& key, bool value) { _store.SetInt(key, value ? 1 : 0); }

platform::LocalDateTime PlayerPrefKeys::GetDate(const char* key, const platform::LocalDateTime& defaultValue) {
    if (_store.HasKey(key)) {
        // Text that does not parse falls through and is overwritten by the default below.
        if (std::optional<platform::LocalDateTime> stored = platform::ParseLocalDateTime(_store.GetString(key)))
            return *stored;
    }
    SetDate(key, defaultValue);
    // The date is read back from the store instead of returning defaultValue, so the first call
    // gives the same result as later ones, including whatever precision the text form drops.
    return platform::ParseLocalDateTime(_store.GetString(key)).value_or(defaultValue);
}

void PlayerPrefKeys::SetDate(const char* key, const platform::LocalDateTime& value) {
    _store.SetString(key, platform::FormatLocalDateTime(value));
}

bool PlayerPrefKeys::GetIsAudioEnabled() const { return GetBool(IsAudioEnabled, true); }
void PlayerPrefKeys::SetIsAudioEnabled(bool enabled) { SetBool(IsAudioEnabled, enabled); }
bool PlayerPrefKeys::GetIsVibrationEnabled() const { return GetBool(IsVibrationEnabled, true); }
bool PlayerPrefKeys::GetIsColorBlindYarn() const {
    // Read every frame by the palette: the key is made once (it is too long to be made free).
    static const std::string key(IsColorBlindYarn);
    return _store.GetInt(key, 0) == 1;
}
void PlayerPrefKeys::SetIsColorBlindYarn(bool enabled) { SetBool(IsColorBlindYarn, enabled); }

GraphicQuality PlayerPrefKeys::GetQuality() const {
    // The inner Mid covers a missing key, the outer one a stored number such as 7, for which
    // GraphicQualityFromIndex gives nothing.
    return GraphicQualityFromIndex(_store.GetInt(Quality, static_cast<int>(GraphicQuality::Mid)))
        .value_or(GraphicQuality::Mid);
}

// The enumerator's number is what is kept, so renumbering GraphicQuality would change the meaning
// of choices already stored.
void PlayerPrefKeys::SetQuality(GraphicQuality quality) { _store.SetInt(Quality, static_cast<int>(quality)); }
void PlayerPrefKeys::SetIsVibrationEnabled(bool enabled) { SetBool(IsVibrationEnabled, enabled); }

int PlayerPrefKeys::GetLevel() {
    // Once the default is written the key exists, so later calls skip this step.
    if (!_store.HasKey(Level)) _store.SetInt(Level, 1);
    return _store.GetInt(Level, 1);
}
void PlayerPrefKeys::SetLevel(int level) { _store.SetInt(Level, level); }
int PlayerPrefKeys::IncreaseLevel() {
    // GetLevel supplies the starting value, so on an empty store 1 is written first and the result
    // is 2.
    const int level = GetLevel() + 1;
    SetLevel(level);
    return level;
}

int PlayerPrefKeys::GetCoin() {
    if (!_store.HasKey(Coin)) _store.SetInt(Coin, 0);
    return _store.GetInt(Coin, 0);
}
void PlayerPrefKeys::SetCoin(int coin) { _store.SetInt(Coin, coin); }

bool PlayerPrefKeys::GetDidClaimRewardMultiplier() const { return GetBool(DidClaimRewardMultiplier, false); }
void PlayerPrefKeys::SetDidClaimRewardMultiplier(bool didClaim) { SetBool(DidClaimRewardMultiplier, didClaim); }
int PlayerPrefKeys::GetBGMClipIndex() const { return _store.GetInt(BGMClipIndex, 0); }
void PlayerPrefKeys::SetBGMClipIndex(int index) { _store.SetInt(BGMClipIndex, index); }

platform::LocalDateTime PlayerPrefKeys::GetLastWheelRewardDate() {
    // The default is worked out from the clock but stored on the first read, so it does not move
    // afterwards: first read on the 10th, it stays the 7th until a new date is set.
    return GetDate(LastWheelRewardDate, _clock.Now().AddDays(-3));
}
void PlayerPrefKeys::SetLastWheelRewardDate(const platform::LocalDateTime& dateTime) {
    SetDate(LastWheelRewardDate, dateTime);
}
platform::LocalDateTime PlayerPrefKeys::GetLastLoginRewardClaimDate() {
    // The current time is passed on each call but counts only while no readable date is stored.
    return GetDate(LastLoginRewardClaimDate, _clock.Now());
}
void PlayerPrefKeys::SetLastLoginRewardClaimDate(const platform::LocalDateTime& dateTime) {
    SetDate(LastLoginRewardClaimDate, dateTime);
}
platform::LocalDateTime PlayerPrefKeys::GetLastDailyMissionsResetDate() {
    return GetDate(LastDailyMissionsResetDate, _clock.Now());
}
void PlayerPrefKeys::SetLastDailyMissionsResetDate(const platform::LocalDateTime& dateTime) {
    SetDate(LastDailyMissionsResetDate, dateTime);
}

// The id and suffix are joined without a separator: mission "m1" keeps its percent under
// "m1Completion" and its flag under "m1Completed". Changing an id therefore leaves both old values
// behind.
float PlayerPrefKeys::GetMissionCompletionPercent(const std::string& id) const {
    return _store.GetFloat(id + CompletionSuffix, 0.0f);
}
void PlayerPrefKeys::SetMissionCompletionPercent(const std::string& id, float percent) {
    _store.SetFloat(id + CompletionSuffix, percent);
}
bool PlayerPrefKeys::GetMissionCompleted(const std::string& id) const {
    // GetBool takes a plain character pointer and this key is a joined string, so the rule that
    // only 1 is true is repeated here and must stay in step with it.
    return _store.GetInt(id + CompletedSuffix, 0) == 1;
}
void PlayerPrefKeys::SetMissionCompleted(const std::string& id, bool completed) {
    SetBool(id + CompletedSuffix, completed);
}
bool PlayerPrefKeys::GetMainMissionRewardClaimed() const { return GetBool(MainMissionRewardClaimed, false); }
void PlayerPrefKeys::SetMainMissionRewardClaimed(bool claimed) { SetBool(MainMissionRewardClaimed, claimed); }

int PlayerPrefKeys::GetLoginRewardsDay() const { return _store.GetInt(LoginRewardsDay, 0); }
void PlayerPrefKeys::SetLoginRewardsDay(int day) { _store.SetInt(LoginRewardsDay, day); }
int PlayerPrefKeys::GetSelectedCountry() const { return _store.GetInt(SelectedCountryIndex, 0); }
void PlayerPrefKeys::SetSelectedCountry(int index) { _store.SetInt(SelectedCountryIndex, index); }
std::string PlayerPrefKeys::GetPlayerName() const {
    // The key's presence decides, not the text, so a name stored as empty is returned empty.
    if (_store.HasKey(PlayerName)) return _store.GetString(PlayerName);
    // Looked up on each call and not stored, so it can follow a change of language.
    return _localization.GetText("You", "You");
}
void PlayerPrefKeys::SetPlayerName(const std::string& playerName) { _store.SetString(PlayerName, playerName); }
int PlayerPrefKeys::GetSelectedIcon() const { return _store.GetInt(SelectedIconIndex, 0); }
void PlayerPrefKeys::SetSelectedIcon(int index) { _store.SetInt(SelectedIconIndex, index); }

// Afterwards the getters start again from their defaults: the next GetLevel writes 1, and the next
// wheel date is three days before that read.
void PlayerPrefKeys::ResetGameData() { _store.DeleteAll(); }

} // namespace sk
