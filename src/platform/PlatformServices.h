#pragma once

namespace sk::platform {

class IPreferenceStore;
class ISaveFile;
class IClock;
class IAnalytics;
class IHaptics;
class INotifications;
class IReview;
class IUrlOpener;
class IReachability;
class IDeviceMute;
class ILocalization;
struct ServicesConfig;

// Every device service the game uses, handed to it by the app (no globals). All
// pointers are set; the services belong to the set that built this view:
// DesktopServices (DesktopServices.h, the real ones for a user directory) or
// TestServices (TestServices.h, in-memory and recording doubles).
struct PlatformServices {
    IPreferenceStore* preferences = nullptr;
    ISaveFile* saveFile = nullptr;
    IClock* clock = nullptr;
    IAnalytics* analytics = nullptr;
    IHaptics* haptics = nullptr;
    INotifications* notifications = nullptr;
    IReview* review = nullptr;
    IUrlOpener* urlOpener = nullptr;
    IReachability* reachability = nullptr;
    IDeviceMute* deviceMute = nullptr;
    ILocalization* localization = nullptr;
    const ServicesConfig* config = nullptr; // authored settings (store and privacy-policy pages)

    // Polls the services that complete later (notifications due now, review
    // callbacks, mute changes) and flushes the notification schedule, the
    // preference store and the save file.
    // Called by the app at the end of each frame and once before exit.
    void EndFrame() const;
};

} // namespace sk::platform
