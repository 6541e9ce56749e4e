#pragma once

#include "platform/IHaptics.h"
#include "platform/ServicesConfig.h"

struct _SDL_GameController;

namespace sk::platform {

// Desktop haptics: a debug log line per pulse, and a rumble of the first game
// controller SDL finds (looked for again when none is open).
class SdlRumbleHaptics : public IHaptics {
public:
    // patterns: the rumble of each pulse (from the services config).
    explicit SdlRumbleHaptics(const ServicesConfig& patterns);
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    void LightImpact() override;
    void Success() override;
    void Failure() override;

private:
    void Rumble(const RumblePattern& pattern, const char* name);
    bool OpenController();

    RumblePattern _lightImpact;
    RumblePattern _success;
    RumblePattern _failure;
    bool _subsystemReady = false;
    _SDL_GameController* _controller = nullptr;
};

} // namespace sk::platform
