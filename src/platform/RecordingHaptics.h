#pragma once

#include "platform/IHaptics.h"

#include <vector>

namespace sk::platform {

// Haptics double: keeps every pulse in order.
class RecordingHaptics : public IHaptics {
public:
    void LightImpact() override { _pulses.push_back(HapticPulse::LightImpact); }
    void Success() override { _pulses.push_back(HapticPulse::Success); }
    void Failure() override { _pulses.push_back(HapticPulse::Failure); }

    // The pulses so far, oldest first.
    const std::vector<HapticPulse>& Pulses() const { return _pulses; }
    // Forgets the pulses so far.
    void Clear() { _pulses.clear(); }

private:
    std::vector<HapticPulse> _pulses;
};

} // namespace sk::platform
