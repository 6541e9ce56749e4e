#include "platform/TestServices.h"

namespace sk::platform {

TestServices::TestServices() {
    config.storePageUrl = "https://store.example/spoolknit";
    config.privacyPolicyUrl = "https://spoolknit.example/privacy";
}

PlatformServices TestServices::Services() {
    PlatformServices services;
    services.preferences = &preferences;
    services.saveFile = &saveFile;
    services.clock = &clock;
    services.analytics = &analytics;
    services.haptics = &haptics;
    services.notifications = &notifications;
    services.review = &review;
    services.urlOpener = &urlOpener;
    services.reachability = &reachability;
    services.deviceMute = &deviceMute;
    services.localization = &localization;
    services.config = &config;
    return services;
}

std::unique_ptr<TestServices> MakeTestServices() { return std::make_unique<TestServices>(); }

} // namespace sk::platform
