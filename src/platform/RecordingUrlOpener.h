#pragma once

#include "platform/IUrlOpener.h"

#include <string>
#include <vector>

namespace sk::platform {

// Web-page double: applies the same address rule as the desktop opener and keeps
// every address it would have opened.
class RecordingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;

    // Addresses opened so far (refused ones are not kept), oldest first.
    const std::vector<std::string>& Opened() const { return _opened; }
    // Addresses refused so far.
    const std::vector<std::string>& Refused() const { return _refused; }

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _refused;
};

} // namespace sk::platform
