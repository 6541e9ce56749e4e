/*
 * Passes pulses to the haptics service while the setting allows it, and logs what was passed on.
 * The component is registered in the scene context from Awake to OnDestroy.
 */
#include "audio/HapticManager.h"

#include "game_flow/PlayerPrefKeys.h"

namespace sk {

HapticManager::HapticManager(const PlayerPrefKeys& prefs, platform::IHaptics& haptics)
    : _prefs(prefs), _haptics(haptics) {}

void HapticManager::Awake() { sceneContext().Set(this); }

void HapticManager::OnDestroy() { sceneContext().Clear(this); }

void HapticManager::Send(platform::HapticPulse type) {
    // Read on each call, so a changed setting applies from the next pulse. A suppressed pulse is
    // not logged either.
    if (!_prefs.GetIsVibrationEnabled()) return;
    _haptics.Play(type);
    _sent.Add(type);
}

std::vector<std::string> HapticManager::SentPulseNames() const {
    std::vector<std::string> names;
    names.reserve(_sent.Entries().size());
    for (const platform::HapticPulse pulse : _sent.Entries()) names.emplace_back(ToString(pulse));
    return names;
}

std::string_view ToString(platform::HapticPulse pulse) {
    switch (pulse) {
    case platform::HapticPulse::LightImpact: return "LightImpact";
    case platform::HapticPulse::Success: return "Success";
    case platform::HapticPulse::Failure: return "Failure";
    }
    return "Unknown";
}

} // namespace sk
