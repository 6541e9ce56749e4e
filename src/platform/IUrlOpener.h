#pragma once

#include <string>

namespace sk::platform {

// Opens a web page in the platform's browser.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // Opens url when it is an http:// or https:// address; refuses anything else
    // (with a log line). Returns whether the browser was started.
    virtual bool Open(const std::string& url) = 0;
};

} // namespace sk::platform
