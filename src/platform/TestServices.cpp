/*
 * Fills in fixed page addresses and exposes the doubles through a view of pointers.
 */
#include "platform/TestServices.h"

#include "platform/ServiceSetView.h"

namespace sk::platform {

TestServices::TestServices() {
    config.storePageUrl = "https://store.example/spoolknit";
    config.privacyPolicyUrl = "https://spoolknit.example/privacy";
}

// The view points into this object, which must outlive it.
PlatformServices TestServices::Services() {
    return ViewOfServiceSet(*this, &haptics);
}

std::unique_ptr<TestServices> MakeTestServices() { return std::make_unique<TestServices>(); }

} // namespace sk::platform
