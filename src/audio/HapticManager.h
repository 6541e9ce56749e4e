#pragma once

#include "audio/RecentLog.h"
#include "engine/core/Component.h"
#include "platform/IHaptics.h"

#include <string>
#include <string_view>
#include <vector>

namespace sk {

class PlayerPrefKeys;

// The vibration gate: callers name a pulse and it reaches the haptics service only while the
// player's vibration setting is on. One in the game scene.
class HapticManager : public engine::Component {
public:
    // Pulses kept for the harness.
    static constexpr std::size_t SentLogCapacity = 200;

    HapticManager(const PlayerPrefKeys& prefs, platform::IHaptics& haptics);

    // Sends a pulse of type when the vibration setting is on ("IsVibrationEnabled"); does
    // nothing otherwise.
    void Send(platform::HapticPulse type);

    // The pulses sent, oldest first (the last SentLogCapacity).
    const RecentLog<platform::HapticPulse, SentLogCapacity>& SentPulses() const { return _sent; }
    // The same by name, for the harness's dump.
    std::vector<std::string> SentPulseNames() const;

    void Awake() override;
    void OnDestroy() override;

private:
    const PlayerPrefKeys& _prefs;
    platform::IHaptics& _haptics;
    RecentLog<platform::HapticPulse, SentLogCapacity> _sent;
};

// The pulse's name ("LightImpact", "Success", "Failure").
std::string_view ToString(platform::HapticPulse pulse);

} // namespace sk
