// The notification schedule's file.

#include "FuzzSupport.h"
#include "platform/FileNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sk;
    const std::filesystem::path file = fuzz::FreshFile("notifications.json", data, size);
    // No notifier program: nothing is started.
    platform::FileNotifications notifications(file, "");
    notifications.Scheduled();
    notifications.Channels();
    return 0;
}
