#pragma once

#include "platform/DesktopDeviceMute.h"
#include "platform/DesktopReachability.h"
#include "platform/DesktopReview.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/FileAnalytics.h"
#include "platform/FileNotifications.h"
#include "platform/FilePreferenceStore.h"
#include "platform/FileSaveFile.h"
#include "platform/IHaptics.h"
#include "platform/JsonLocalization.h"
#include "platform/PlatformServices.h"
#include "platform/ServicesConfig.h"
#include "platform/SystemClock.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sk::platform {

// What the desktop service set is built from.
struct DesktopServicesOptions {
    std::filesystem::path userDir;                  // everything stored goes here; created if missing
    std::filesystem::path dataDir = "data";         // holds config/services.json and localization/
    std::string language;                           // empty: the config's, else the system locale, else English
    std::unique_ptr<IHaptics> haptics;              // empty: log lines only (the app passes SDL rumble)
    std::string urlOpenerProgram = "xdg-open";      // started to open web pages
    std::string notifierProgram = "notify-send";    // started to show due notifications
    std::optional<bool> forceMuted;                 // empty: SPOOLKNIT_MUTED=1 in the environment
};

// The real services for one user directory. Files there: "preferences.json",
// "save.json", "notifications.json", "analytics.jsonl" and the mute toggle "muted".
class DesktopServices {
public:
    // Use MakeDesktopServices, which prepares the user directory first.
    DesktopServices(DesktopServicesOptions options, std::filesystem::path userDir);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The view handed to the game.
    PlatformServices Services();

    const std::filesystem::path userDir;
    const ServicesConfig config;
    SystemClock clock;
    FilePreferenceStore preferences;
    FileSaveFile saveFile;
    FileAnalytics analytics;
    std::unique_ptr<IHaptics> haptics;
    FileNotifications notifications;
    DesktopUrlOpener urlOpener;
    DesktopReachability reachability;
    DesktopReview review;
    DesktopDeviceMute deviceMute;
    JsonLocalization localization;
};

// Builds the desktop set; empty (with a log line) when the user directory cannot
// be created.
std::unique_ptr<DesktopServices> MakeDesktopServices(DesktopServicesOptions options);

} // namespace sk::platform
