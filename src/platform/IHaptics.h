#pragma once

namespace sk::platform {

// The pulses the haptics service can play.
enum class HapticPulse { LightImpact, Success, Failure };

// The device's vibration motor. Callers apply the player's vibration setting.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // A short, light tap (buttons, small events).
    virtual void LightImpact() = 0;
    // The success pattern (a won level).
    virtual void Success() = 0;
    // The failure pattern (a lost level).
    virtual void Failure() = 0;

    // Plays the given pulse.
    void Play(HapticPulse pulse) {
        switch (pulse) {
        case HapticPulse::LightImpact: LightImpact(); break;
        case HapticPulse::Success: Success(); break;
        case HapticPulse::Failure: Failure(); break;
        }
    }
};

} // namespace sk::platform
