/*
 * Checks which addresses may be opened: http or https in any letter case, with a host, and without
 * spaces, control characters or non-ASCII bytes.
 */
#include "platform/WebUrl.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(WebUrlTest, OnlyPlainHttpAndHttpsAddressesAreAllowed) {
    const std::pair<const char*, bool> cases[] = {
        {"https://spoolknit.example/privacy", true},
        {"http://example.com", true},
        {"HTTP://x", true},
        {"HtTpS://x/a?b=c#d", true},
        {"https://x/$(touch${IFS}/tmp/pwned)", true}, // harmless: never reaches a shell
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:a@b.c", false},
        {"-h", false},
        {"--help", false},
        {"", false},
        {" https://x", false},
        {"https://x/a b", false},
        {"https://x/$(touch /tmp/pwned)", false},
        {"https://x/\nrm", false},
        {"https://x/\t", false},
        {"https://x/\x7f", false},
        {"https://x/\xC3\xA4", false}, // non-ASCII must be percent-encoded
        {"httpsx://x", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(WebUrl::IsAllowed(url), allowed) << '"' << url << '"';
        // The two functions must agree: a reason is given exactly when the address is refused.
        EXPECT_EQ(WebUrl::RefusalReason(url).empty(), allowed) << '"' << url << '"';
    }
    EXPECT_FALSE(WebUrl::IsAllowed(std::string_view("https://x/\0y", 12)));
}

} // namespace
} // namespace sk::platform
