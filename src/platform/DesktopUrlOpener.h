#pragma once

#include "platform/IUrlOpener.h"

#include <string>

namespace sk::platform {

// Opens web pages with the desktop's opener program ("xdg-open" unless given
// another), started without a shell with the address as its one argument.
class DesktopUrlOpener : public IUrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open");

    bool Open(const std::string& url) override;

private:
    std::string _program;
};

} // namespace sk::platform
