#pragma once

#include "platform/IHaptics.h"

namespace sk::platform {

// Desktop haptics without a motor: one debug log line per pulse.
class LogHaptics : public IHaptics {
public:
    void LightImpact() override;
    void Success() override;
    void Failure() override;
};

} // namespace sk::platform
