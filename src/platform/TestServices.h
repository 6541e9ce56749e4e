#pragma once

#include "platform/FakeClock.h"
#include "platform/FakeDeviceMute.h"
#include "platform/FakeReachability.h"
#include "platform/MemoryLocalization.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/MemorySaveFile.h"
#include "platform/PlatformServices.h"
#include "platform/RecordingAnalytics.h"
#include "platform/RecordingHaptics.h"
#include "platform/RecordingNotifications.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/ScriptedReview.h"
#include "platform/ServicesConfig.h"

#include <memory>

namespace sk::platform {

// Every service as an in-memory or recording double, for tests, tools and the
// headless harness. Nothing touches the disk, the network or other programs.
class TestServices {
public:
    TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // The view handed to the game.
    PlatformServices Services();

    ServicesConfig config;
    MemoryPreferenceStore preferences;
    MemorySaveFile saveFile;
    FakeClock clock;
    RecordingAnalytics analytics;
    RecordingHaptics haptics;
    RecordingNotifications notifications;
    ScriptedReview review;
    RecordingUrlOpener urlOpener;
    FakeReachability reachability;
    FakeDeviceMute deviceMute;
    MemoryLocalization localization;
};

// Builds the all-doubles set.
std::unique_ptr<TestServices> MakeTestServices();

} // namespace sk::platform
