/*
 * Takes the network as available when an interface other than loopback is up, running and has an
 * IP address; no traffic is sent, so this does not prove that a remote host answers. A set
 * override replaces the scan.
 */
#include "platform/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace sk::platform {

bool DesktopReachability::IsNetworkAvailable() const {
    if (_override) {
        return *_override;
    }
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool available = false;
    // Stops through its condition instead of returning, so the list is still freed below.
    for (const ifaddrs* entry = interfaces; entry && !available; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
            !(entry->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        available = family == AF_INET || family == AF_INET6;
    }
    ::freeifaddrs(interfaces);
    return available;
}

} // namespace sk::platform
