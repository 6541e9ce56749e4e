/*
 * Checks which rumble commands SdlRumbleHaptics sends, using a virtual SDL controller whose rumble
 * callback writes into a log. A second test runs with no virtual controller attached and looks at
 * the log lines instead. Both use the same patterns, one of which has no duration.
 */
#include "platform/sdl/SdlRumbleHaptics.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace sk::platform {
namespace {

struct RumbleLog {
    std::vector<std::pair<Uint16, Uint16>> rumbles;
};

// SDL hands back the userdata pointer set in the joystick description; returning 0 reports
// success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<RumbleLog*>(userdata)->rumbles.emplace_back(low, high);
    return 0;
}

ServicesConfig Patterns() {
    ServicesConfig config;
    config.lightImpact = {0.0f, 0.5f, 40};
    config.success = {1.0f, 0.25f, 200};
    config.failure = {0.75f, 0.75f, 0}; // no duration: no rumble
    return config;
}

// The leading :: is needed, since plain testing here names the helper namespace from
// ServiceTestSupport.h.
class SdlRumbleHapticsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(SdlRumbleHapticsTest, PulsesRumbleTheControllerWithTheirPatterns) {
    RumbleLog log;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.userdata = &log;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        // The controller is attached before this object is built, and the inner scope destroys it
        // before the detach. The log sits outside the scope, so it outlives any callback made
        // while closing.
        SdlRumbleHaptics haptics(Patterns());
        haptics.Success();
        haptics.LightImpact();
        haptics.Failure();
    }
    SDL_JoystickDetachVirtual(index);
    // Closing the controller may stop the motors with a (0, 0) rumble; the failure
    // pattern has no duration and must not rumble at all.
    std::vector<std::pair<Uint16, Uint16>> pulses;
    for (const auto& rumble : log.rumbles) {
        if (rumble != std::pair<Uint16, Uint16>{0, 0}) {
            pulses.push_back(rumble);
        }
    }
    // Strengths scale to 16 bits and round down: 0.25 * 65535 = 16383.75 gives 16383, and 0.5
    // gives 32767.
    const std::vector<std::pair<Uint16, Uint16>> expected = {{65535, 16383}, {0, 32767}};
    EXPECT_EQ(pulses, expected);
}

TEST_F(SdlRumbleHapticsTest, WithoutControllerPulsesAreOnlyLogged) {
    testing::LogCapture log;
    SdlRumbleHaptics haptics(Patterns());
    haptics.LightImpact();
    haptics.Success();
    haptics.Failure();
    // Each call logs one line, even failure with its zero duration.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1].text, "haptics: success");
    EXPECT_TRUE(log.Problems().empty());
}

} // namespace
} // namespace sk::platform
