/*
 * Checks the gate between pulse requests and the device: with vibration on, a request goes to the
 * haptics service and into a log of sent pulses; with it off, neither sees it. The tests compare
 * the service's record with the manager's own log, which keeps a limited number of entries.
 */
#include "audio/HapticManager.h"

#include "engine/core/Scene.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

using platform::HapticPulse;

class HapticManagerTest : public ::testing::Test {
protected:
    HapticManagerTest()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization) {}

    // Separate from the constructor so that a test can change the preference before the manager
    // exists.
    HapticManager& Build() {
        manager = &scene.CreateObject("HapticManager").AddComponent<HapticManager>(prefs, services->haptics);
        return *manager;
    }

    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    engine::Scene scene;
    HapticManager* manager = nullptr;
};

// LightImpact comes both first and last, so a log that dropped duplicates or changed the order
// wouldn't match.
const std::vector<HapticPulse> AllPulses = {HapticPulse::LightImpact, HapticPulse::Success, HapticPulse::Failure,
                                            HapticPulse::LightImpact};

TEST_F(HapticManagerTest, PulsesReachTheDeviceInOrderWhileVibrationIsOn) {
    Build();
    for (HapticPulse pulse : AllPulses) manager->Send(pulse);
    EXPECT_EQ(services->haptics.Pulses(), AllPulses);
    const auto& sent = manager->SentPulses().Entries();
    EXPECT_EQ(std::vector<HapticPulse>(sent.begin(), sent.end()), AllPulses);
    EXPECT_EQ(manager->SentPulseNames(),
              (std::vector<std::string>{"LightImpact", "Success", "Failure", "LightImpact"}));
}

TEST_F(HapticManagerTest, NoPulseOfAnyTypeWhileVibrationIsOff) {
    prefs.SetIsVibrationEnabled(false);
    Build();
    for (HapticPulse pulse : AllPulses) manager->Send(pulse);
    EXPECT_TRUE(services->haptics.Pulses().empty());
    EXPECT_TRUE(manager->SentPulses().Entries().empty());

    // The setting is read on every request: switching it on needs no restart.
    prefs.SetIsVibrationEnabled(true);
    manager->Send(HapticPulse::Success);
    EXPECT_EQ(services->haptics.Pulses(), std::vector<HapticPulse>{HapticPulse::Success});
}

TEST_F(HapticManagerTest, SentLogKeepsTheNewestPulses) {
    Build();
    for (std::size_t i = 0; i < HapticManager::SentLogCapacity; ++i) manager->Send(HapticPulse::LightImpact);
    // One request more than the log holds, of a different kind, so that the last entry shows the
    // new pulse was kept and the unchanged size shows an old one was dropped.
    manager->Send(HapticPulse::Success);
    const auto& sent = manager->SentPulses().Entries();
    ASSERT_EQ(sent.size(), HapticManager::SentLogCapacity);
    EXPECT_EQ(sent.back(), HapticPulse::Success);
    EXPECT_EQ(services->haptics.Pulses().size(), HapticManager::SentLogCapacity + 1) << "the log caps, not the pulses";
}

} // namespace
} // namespace sk
