/*
 * Decides whether an address may be opened by testing its bytes, then its scheme, then its host.
 * The first failed test gives the reason, and IsAllowed is just the case of an empty reason.
 */
#include "platform/WebUrl.h"

#include <cctype>

namespace sk::platform {
namespace {

// Only text is lowered, so prefix must be given in lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // tolower is undefined for negative values, hence the unsigned cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string WebUrl::RefusalReason(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) {
            return "it holds a space, a control character or a non-ASCII byte";
        }
    }
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeLength = 7;
    } else {
        return "only http:// and https:// addresses are opened";
    }
    const std::string_view rest = url.substr(schemeLength);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return "it has no host";
    }
    return {};
}

bool WebUrl::IsAllowed(std::string_view url) { return RefusalReason(url).empty(); }

} // namespace sk::platform
