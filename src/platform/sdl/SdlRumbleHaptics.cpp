/*
 * Turns the three game pulses into rumbles of one SDL game controller. Each pulse passes its
 * stored pattern to Rumble, which logs it and has OpenController supply a live handle before SDL
 * is asked to vibrate. The handle is kept between pulses and replaced once its controller is
 * unplugged.
 */
#include "platform/sdl/SdlRumbleHaptics.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace sk::platform {
namespace {

// Maps 0..1 to SDL's 16-bit motor range; the clamp comes first because converting an out-of-range
// float to Uint16 is undefined. 0.5 gives 32767.
Uint16 Strength(float value) { return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f); }

} // namespace

SdlRumbleHaptics::SdlRumbleHaptics(const ServicesConfig& patterns)
    : _lightImpact(patterns.lightImpact), _success(patterns.success), _failure(patterns.failure) {
    _subsystemReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystemReady) {
        Log::Info(std::string("haptics: no game controller support: ") + SDL_GetError());
    }
}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    if (_controller) {
        SDL_GameControllerClose(_controller);
    }
    if (_subsystemReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlRumbleHaptics::OpenController() {
    if (_controller && SDL_GameControllerGetAttached(_controller)) {
        return true;
    }
    // A handle still held here belongs to a detached controller, so it is closed before the search
    // for another.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    if (!_subsystemReady) {
        return false;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            _controller = SDL_GameControllerOpen(i);
            if (_controller) {
                return true;
            }
        }
    }
    return false;
}

void SdlRumbleHaptics::Rumble(const RumblePattern& pattern, const char* name) {
    Log::Debug(std::string("haptics: ") + name);
    if (pattern.milliseconds == 0 || !OpenController()) {
        return;
    }
    SDL_GameControllerRumble(_controller, Strength(pattern.lowFrequency), Strength(pattern.highFrequency),
                             pattern.milliseconds);
}

void SdlRumbleHaptics::LightImpact() { Rumble(_lightImpact, "light impact"); }
void SdlRumbleHaptics::Success() { Rumble(_success, "success"); }
void SdlRumbleHaptics::Failure() { Rumble(_failure, "failure"); }

} // namespace sk::platform
