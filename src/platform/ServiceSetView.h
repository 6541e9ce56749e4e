#pragma once

// Internal to the service sets (include only from their .cpp files).

#include "platform/PlatformServices.h"

namespace sk::platform {

// The game's view of a service set whose members carry the services' names (DesktopServices,
// TestServices); haptics is passed in, as the sets hold it differently.
template <class ServiceSet>
PlatformServices ViewOfServiceSet(ServiceSet& set, IHaptics* haptics) {
    PlatformServices services;
    services.preferences = &set.preferences;
    services.saveFile = &set.saveFile;
    services.clock = &set.clock;
    services.analytics = &set.analytics;
    services.haptics = haptics;
    services.notifications = &set.notifications;
    services.review = &set.review;
    services.urlOpener = &set.urlOpener;
    services.reachability = &set.reachability;
    services.deviceMute = &set.deviceMute;
    services.localization = &set.localization;
    services.config = &set.config;
    return services;
}

} // namespace sk::platform
