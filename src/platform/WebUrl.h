#pragma once

#include <string>
#include <string_view>

namespace sk::platform {

// The rule for addresses the game may open in a browser.
class WebUrl {
public:
    // Whether url is an http:// or https:// address (scheme in any case) with a
    // host part and only printable ASCII (no spaces or control characters).
    static bool IsAllowed(std::string_view url);
    // Why url is refused (empty when it is allowed).
    static std::string RefusalReason(std::string_view url);
};

} // namespace sk::platform
