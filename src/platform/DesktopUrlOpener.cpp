/*
 * Checks an address with WebUrl::RefusalReason before passing it to the opener program; an empty
 * reason means accepted, while a refused address is logged and gives false without starting a
 * process.
 */
#include "platform/DesktopUrlOpener.h"

#include "platform/Log.h"
#include "platform/ProcessLauncher.h"
#include "platform/WebUrl.h"

#include <utility>

namespace sk::platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : _program(std::move(program)) {}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (const std::string reason = WebUrl::RefusalReason(url); !reason.empty()) {
        Log::Warning("refused to open a web page: " + reason);
        return false;
    }
    return ProcessLauncher::Launch(_program, {url});
}

} // namespace sk::platform
